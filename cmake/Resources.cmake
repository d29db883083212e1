# Inter (Debian fonts-inter) and the Material icons (npm @material-design-icons/svg, installed by
# scripts/bootstrap-debian) are copied into the build at configure time; nothing third-party is
# committed and nothing is fetched at run time.
set(KESTROVA_INTER_DIR "/usr/share/fonts/opentype/inter" CACHE PATH "Folder of the Inter OTF files")
set(KESTROVA_ICONS_DIR "${CMAKE_SOURCE_DIR}/third_party/material-icons/node_modules/@material-design-icons/svg"
    CACHE PATH "Folder of the Material icons SVG package")

# The icons the screens use; every one is bundled in the filled, outlined and round styles.
set(KESTROVA_ICONS
  trending_up email lock visibility visibility_off logout person school assignment quiz history
  arrow_back arrow_forward check_circle cancel error_outline refresh content_copy timer warning
  image_not_supported broken_image bar_chart insights emoji_events menu_book play_arrow
  chevron_right expand_more expand_less inbox lightbulb flag key lock_reset dashboard
  fitness_center calendar_today event check close info star psychology auto_graph wifi_off
  help_outline done_all home replay account_circle hourglass_empty
  laptop_mac language
  cloud_off show_chart layers check_circle_outline
  science calculate access_time)
set(KESTROVA_ICON_STYLES filled outlined round)
set(KESTROVA_FONT_FILES Inter-Regular.otf Inter-Medium.otf Inter-SemiBold.otf Inter-Bold.otf)

set(_assets "${CMAKE_BINARY_DIR}/assets")
set(KESTROVA_ASSET_FILES "")
foreach(_font IN LISTS KESTROVA_FONT_FILES)
  if(NOT EXISTS "${KESTROVA_INTER_DIR}/${_font}")
    message(FATAL_ERROR "Missing ${KESTROVA_INTER_DIR}/${_font}: run scripts/bootstrap-debian")
  endif()
  configure_file("${KESTROVA_INTER_DIR}/${_font}" "${_assets}/fonts/${_font}" COPYONLY)
  list(APPEND KESTROVA_ASSET_FILES "${_assets}/fonts/${_font}")
endforeach()
configure_file("/usr/share/doc/fonts-inter/copyright" "${_assets}/licenses/Inter-LICENSE.txt" COPYONLY)
list(APPEND KESTROVA_ASSET_FILES "${_assets}/licenses/Inter-LICENSE.txt")
# The JSON libraries compiled into the app (MIT): their notices travel with it.
foreach(_notice nlohmann-json3-dev:nlohmann-json rapidjson-dev:RapidJSON)
  string(REPLACE ":" ";" _parts ${_notice})
  list(GET _parts 0 _package)
  list(GET _parts 1 _name)
  configure_file("/usr/share/doc/${_package}/copyright" "${_assets}/licenses/${_name}-LICENSE.txt" COPYONLY)
  list(APPEND KESTROVA_ASSET_FILES "${_assets}/licenses/${_name}-LICENSE.txt")
endforeach()

if(NOT EXISTS "${KESTROVA_ICONS_DIR}/LICENSE")
  message(FATAL_ERROR "Missing Material icons in ${KESTROVA_ICONS_DIR}: run scripts/bootstrap-debian")
endif()
configure_file("${KESTROVA_ICONS_DIR}/LICENSE" "${_assets}/licenses/MaterialIcons-LICENSE.txt" COPYONLY)
list(APPEND KESTROVA_ASSET_FILES "${_assets}/licenses/MaterialIcons-LICENSE.txt")
foreach(_style IN LISTS KESTROVA_ICON_STYLES)
  foreach(_icon IN LISTS KESTROVA_ICONS)
    configure_file("${KESTROVA_ICONS_DIR}/${_style}/${_icon}.svg" "${_assets}/icons/${_style}/${_icon}.svg" COPYONLY)
    list(APPEND KESTROVA_ASSET_FILES "${_assets}/icons/${_style}/${_icon}.svg")
  endforeach()
endforeach()

# Adds the fonts, icons and licence notices to a target as resources under :/assets/.
# The fonts go in uncompressed, so the font database can read them in place (AppTheme::loadFonts).
function(kestrova_add_assets target)
  set(_fonts ${KESTROVA_ASSET_FILES})
  list(FILTER _fonts INCLUDE REGEX "/fonts/")
  set(_others ${KESTROVA_ASSET_FILES})
  list(FILTER _others EXCLUDE REGEX "/fonts/")
  qt_add_resources(${target} "kestrova_assets" PREFIX "/" BASE "${CMAKE_BINARY_DIR}" FILES ${_others})
  qt_add_resources(${target} "kestrova_fonts" PREFIX "/" BASE "${CMAKE_BINARY_DIR}" FILES ${_fonts}
                   OPTIONS --no-compress)
endfunction()
