# The font bundles of the languages: content/bundles/<bundle>/ holds the bundle's
# LanguageStyleFont.json, and its font files are copied from Debian's font packages into
# <build>/content/bundles/<bundle>/fonts at build time (font files are never committed), to be
# packed with it. Included before tools/, so it registers its folders the way
# sparvo_bundle_input does.
function(sparvo_font_bundle name)
  cmake_parse_arguments(ARG "" "" "FONTS" ${ARGN})
  set(dir ${CMAKE_BINARY_DIR}/content/bundles/${name})
  set(outputs)
  foreach(font IN LISTS ARG_FONTS)
    get_filename_component(file ${font} NAME)
    add_custom_command(OUTPUT ${dir}/fonts/${file}
      COMMAND ${CMAKE_COMMAND} -E copy ${font} ${dir}/fonts/${file}
      DEPENDS ${font}
      VERBATIM)
    list(APPEND outputs ${dir}/fonts/${file})
  endforeach()
  add_custom_target(${name}_fonts DEPENDS ${outputs})
  set_property(GLOBAL APPEND PROPERTY SPARVO_BUNDLE_NAMES ${name})
  set_property(GLOBAL APPEND PROPERTY SPARVO_BUNDLE_FOLDERS_${name} ${dir})
  set_property(GLOBAL APPEND PROPERTY SPARVO_BUNDLE_DEPENDS_${name} ${name}_fonts ${outputs})
endfunction()

set(SPARVO_NOTO_CJK /usr/share/fonts/opentype/noto)
set(SPARVO_DEJAVU /usr/share/fonts/truetype/dejavu)

# Simplified Chinese: Noto Sans CJK (the collection's SC face), DejaVu Sans for Latin symbols.
sparvo_font_bundle(fonts_zh FONTS
  ${SPARVO_NOTO_CJK}/NotoSansCJK-Regular.ttc
  ${SPARVO_NOTO_CJK}/NotoSansCJK-Bold.ttc
  ${SPARVO_DEJAVU}/DejaVuSans.ttf
  ${SPARVO_DEJAVU}/DejaVuSans-Bold.ttf)

# English: DejaVu Sans in three weights, DejaVu Serif italics for the script styles.
sparvo_font_bundle(fonts_en FONTS
  ${SPARVO_DEJAVU}/DejaVuSans.ttf
  ${SPARVO_DEJAVU}/DejaVuSans-Bold.ttf
  ${SPARVO_DEJAVU}/DejaVuSans-ExtraLight.ttf
  ${SPARVO_DEJAVU}/DejaVuSerif-Italic.ttf
  ${SPARVO_DEJAVU}/DejaVuSerif-BoldItalic.ttf)
