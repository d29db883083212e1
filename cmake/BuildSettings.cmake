# Build settings: fixed when the app is built, compiled into a generated header.
set(KESTROVA_API_BASE_URL "https://127.0.0.1:8443" CACHE STRING "Base address of the REST service")
set(KESTROVA_CRASH_DSN "" CACHE STRING "Crash-report DSN (empty: crash reporting disabled)")
set(KESTROVA_TRACES_SAMPLE_RATE "0.2" CACHE STRING "Share of performance traces sent")
set(KESTROVA_ENVIRONMENT "production" CACHE STRING "Environment name sent with crash reports")
set(KESTROVA_PORTAL_URL "https://portal.kestrova.app" CACHE STRING "Teachers' web portal address")
set(KESTROVA_DEV_CA_FILE "" CACHE FILEPATH
    "PEM file of an extra CA to trust (development builds only; empty in release builds)")
# Release builds ignore the environment; ./kestrova turns the overrides on for its builds.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
  set(_dev_overrides_default OFF)
else()
  set(_dev_overrides_default ON)
endif()
option(KESTROVA_DEV_OVERRIDES "Honour KESTROVA_* environment overrides (developer and test builds)" ${_dev_overrides_default})

configure_file(${CMAKE_CURRENT_LIST_DIR}/../app/core/config/BuildSettings.h.in
               ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
