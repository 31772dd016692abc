# Copies the committed JSON resources of content/Resources into <build>/packaged/Resources,
# where Engine::Resources reads them.
set(SPARVO_PACKAGED_DIR ${CMAKE_BINARY_DIR}/packaged CACHE INTERNAL "The packaged data folder")
file(GLOB_RECURSE SPARVO_RESOURCE_SOURCES CONFIGURE_DEPENDS
  RELATIVE ${CMAKE_SOURCE_DIR}/content/Resources ${CMAKE_SOURCE_DIR}/content/Resources/*)
set(SPARVO_RESOURCE_OUTPUTS)
foreach(rel IN LISTS SPARVO_RESOURCE_SOURCES)
  set(src ${CMAKE_SOURCE_DIR}/content/Resources/${rel})
  set(dst ${SPARVO_PACKAGED_DIR}/Resources/${rel})
  add_custom_command(OUTPUT ${dst} COMMAND ${CMAKE_COMMAND} -E copy ${src} ${dst} DEPENDS ${src} VERBATIM)
  list(APPEND SPARVO_RESOURCE_OUTPUTS ${dst})
endforeach()
add_custom_target(packaged_resources ALL DEPENDS ${SPARVO_RESOURCE_OUTPUTS})
