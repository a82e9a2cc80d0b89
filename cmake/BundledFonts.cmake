# The fonts packaged with the game where it has no font service to read from
# (the browser's page, a phone's packaged files): the Latin face and the CJK
# face cut down to the characters the game's texts use (printable ASCII and
# the packaged property lists and the string literals of the game's code,
# scripts/web-font-text.py).
#
# mirthwick_bundled_fonts(<target> <folder>): the target <target> writes
# <folder>/sans.ttf and <folder>/cjk.otf.
find_program(MIRTHWICK_PYFTSUBSET pyftsubset NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_program(MIRTHWICK_PYTHON python3 NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(MIRTHWICK_WEB_SANS_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH
  "Latin font packaged with the game where there is no font service (the page, a phone)")
set(MIRTHWICK_WEB_CJK_FONT "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc" CACHE FILEPATH
  "CJK font (cut down) packaged with the game where there is no font service")
set(MIRTHWICK_WEB_CJK_FACE 2 CACHE STRING "Face of the CJK collection to package (2: Simplified Chinese)")

function(mirthwick_bundled_fonts target folder)
  set(text ${CMAKE_BINARY_DIR}/${target}-text.txt)
  # The property lists, and the game's sources for the texts its code holds.
  file(GLOB text_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/data/*.plist
       ${CMAKE_SOURCE_DIR}/Classes/*.cpp ${CMAKE_SOURCE_DIR}/Classes/levels/*.cpp)
  add_custom_command(OUTPUT ${folder}/sans.ttf ${folder}/cjk.otf
    COMMAND ${MIRTHWICK_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/web-font-text.py ${text} ${text_files}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${MIRTHWICK_PYFTSUBSET} ${MIRTHWICK_WEB_SANS_FONT} --text-file=${text}
            --output-file=${folder}/sans.ttf --layout-features=* --notdef-outline
    COMMAND ${MIRTHWICK_PYFTSUBSET} ${MIRTHWICK_WEB_CJK_FONT} --font-number=${MIRTHWICK_WEB_CJK_FACE}
            --text-file=${text} --output-file=${folder}/cjk.otf --layout-features=* --notdef-outline
    DEPENDS ${text_files} ${CMAKE_SOURCE_DIR}/scripts/web-font-text.py
    COMMENT "Cutting the packaged fonts down to the game's characters")
  add_custom_target(${target} ALL DEPENDS ${folder}/sans.ttf ${folder}/cjk.otf)
endfunction()
