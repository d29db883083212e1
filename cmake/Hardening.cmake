# Hardened code generation for every target, in every build type: stack protector,
# _FORTIFY_SOURCE (needs optimisation, so Debug builds use -Og), full RELRO, PIE, and CET
# where the compiler has it. ctest's build.hardening reads the binaries to prove it.
include_guard(GLOBAL)
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

check_pie_supported(LANGUAGES C CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong)
# As options, in this order: a definition would be placed before the -U and undone by it.
add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
foreach(_lang C CXX)
  if(NOT CMAKE_${_lang}_FLAGS_DEBUG MATCHES "-O[1-3gs]")
    string(APPEND CMAKE_${_lang}_FLAGS_DEBUG " -Og")
  endif()
endforeach()

check_cxx_compiler_flag(-fcf-protection=full KESTROVA_HAS_CF_PROTECTION)
if(KESTROVA_HAS_CF_PROTECTION)
  add_compile_options(-fcf-protection=full)
endif()
# The linker marks a binary for CET only when every input is marked; Debian 12's glibc start
# files are not, so there the marking cannot appear however our own code is compiled.
set(KESTROVA_CET_MARKABLE OFF)
if(KESTROVA_HAS_CF_PROTECTION)
  find_program(KESTROVA_READELF readelf REQUIRED)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=Scrt1.o OUTPUT_VARIABLE _start_file
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${KESTROVA_READELF} -n ${_start_file} OUTPUT_VARIABLE _start_notes ERROR_QUIET)
  if(_start_notes MATCHES "IBT")
    set(KESTROVA_CET_MARKABLE ON)
  endif()
endif()

add_link_options(-Wl,-z,relro,-z,now -Wl,-z,noexecstack)
