# Included by app/CMakeLists.txt in the browser build (it adds to the orbitmerge target).
# The browser build's pages: orbitmerge.js/.wasm/.data beside index.html, the service worker, the
# manifest with its icons and the remote values, gzipped copies for servers that send them. Two
# of them: the published one (ORBIT_WEB_DIR, `make web`) and the same page with the hooks only the
# browser suite and the benchmarks call (ORBIT_WEB_TEST_DIR, app/web/WebTestHooks.cpp).
set(ORBIT_WEB_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Where `make web` puts the page")
set(ORBIT_WEB_TEST_DIR ${CMAKE_BINARY_DIR}/site-test CACHE PATH "Where the page with the test hooks goes")
find_program(ORBIT_PYFTSUBSET pyftsubset REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# Only the glyphs FontAtlas bakes: printable ASCII and the list it includes.
file(READ ${PROJECT_SOURCE_DIR}/app/core/ExtraGlyphs.def glyph_text)
string(REGEX MATCHALL "0x[0-9A-Fa-f]+" extra_glyphs "${glyph_text}")
string(REPLACE "0x" "U+" extra_glyphs "${extra_glyphs}")
string(REPLACE ";" "," extra_glyphs "${extra_glyphs}")
set(font_source_dir /usr/share/fonts/truetype/dejavu)
set(font_dir ${CMAKE_CURRENT_BINARY_DIR}/fonts)
set(fonts)
set(font_options)
foreach(face DejaVuSans DejaVuSans-Bold)
  add_custom_command(OUTPUT ${font_dir}/${face}.ttf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${font_dir}
    COMMAND ${ORBIT_PYFTSUBSET} ${font_source_dir}/${face}.ttf --unicodes=U+0020-007E,${extra_glyphs}
            --no-hinting --layout-features=kern --name-IDs=0,1,2,3,4,5,6 --output-file=${font_dir}/${face}.ttf
    DEPENDS ${font_source_dir}/${face}.ttf ${PROJECT_SOURCE_DIR}/app/core/ExtraGlyphs.def
    COMMENT "Subsetting ${face} to the game's glyphs" VERBATIM)
  list(APPEND fonts ${font_dir}/${face}.ttf)
  # The game reads its fonts where Debian puts them; the packed data keeps that path.
  list(APPEND font_options "SHELL:--preload-file ${font_dir}/${face}.ttf@${font_source_dir}/${face}.ttf")
endforeach()
add_custom_target(orbit_web_fonts DEPENDS ${fonts})

# The page's files and the published remote values (content/remote-config.json), which the page
# serves beside it; gathered in one folder for the packer.
set(page_files index.html sw.js manifest.webmanifest)
list(TRANSFORM page_files PREPEND ${PROJECT_SOURCE_DIR}/web/)
file(GLOB page_modules CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/page/*.mjs)
set(published_config ${PROJECT_SOURCE_DIR}/content/remote-config.json)
set(page_sources ${page_files} ${page_modules} ${published_config} ${PROJECT_SOURCE_DIR}/web/package.py)

# `target` linked as orbitmerge.js/.wasm/.data into `dir`, and the page around it, stamped with
# this build's version and sizes.
function(orbit_web_page target dir)
  set(stage ${CMAKE_CURRENT_BINARY_DIR}/${target}-page-source)
  add_dependencies(${target} orbit_web_fonts)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${fonts})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME orbitmerge SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${dir})
  target_link_options(${target} PRIVATE ${font_options}
    -sUSE_GLFW=3 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal -lidbfs.js
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
    -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
    "SHELL:-sEXPORTED_RUNTIME_METHODS=ccall,FS,addRunDependency,removeRunDependency")
  add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${target}-site.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/page
    COMMAND ${CMAKE_COMMAND} -E copy ${page_files} ${published_config} ${stage}
    COMMAND ${CMAKE_COMMAND} -E copy ${page_modules} ${stage}/page
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/web/package.py ${stage} ${dir}
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_CURRENT_BINARY_DIR}/${target}-site.stamp
    DEPENDS ${target} ${page_sources}
    COMMENT "Packing the page in ${dir}" VERBATIM)
  add_custom_target(${target}_site ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${target}-site.stamp)
endfunction()

orbit_web_page(orbitmerge ${ORBIT_WEB_DIR})

add_executable(orbitmerge_test_page ${PROJECT_SOURCE_DIR}/app/main.cpp ${PROJECT_SOURCE_DIR}/app/web/WebTestHooks.cpp)
target_link_libraries(orbitmerge_test_page PRIVATE orbit::app_core orbit::app_window orbit_host_headers)
target_compile_definitions(orbitmerge_test_page PRIVATE ORBIT_HAS_WINDOW=1)
orbit_web_page(orbitmerge_test_page ${ORBIT_WEB_TEST_DIR})
