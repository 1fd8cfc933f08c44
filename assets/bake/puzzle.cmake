# The picture puzzle's boards: 4 sizes x 12 folders, each a complete picture and its
# pieces, baked into res/pictures/puzzle/<size>/<folder>/ with an index that the game
# finds them by (res/pictures/puzzle/index.txt, one "<resource path> <picture key>" a
# line, resource paths as the game names them: "__UI/Puzzles/2by3/1/1A", ".../1").
#
# The source of each puzzle is the filled-in SVG of its thumbnail line in
# pictures/manifest/puzzle.txt (already cropped to the board's shape). rsvg-convert
# renders it once at the pieces' density (2 px a design px) and md_puzzle_cut writes
# the complete picture at half that and the grid of pieces, as palette PNGs. A missing
# source stops the configure and a picture the cutter could not write fails the build,
# so no puzzle ever ships without every piece.
#
# Included by assets/CMakeLists.txt after the picture manifests are read.

find_package(ZLIB REQUIRED)
if(NOT TARGET PkgConfig::STB)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
endif()
add_executable(md_puzzle_cut ${MD_ASSETS_DIR}/tools/puzzle/puzzle_cut.cpp)
target_link_libraries(md_puzzle_cut PRIVATE PkgConfig::STB ZLIB::ZLIB)

# size tag, columns, rows, piece side in pixels; the same table as puzzle/puzzle_sizes.h
set(_md_pz_sizes "2by3 2 3 600" "3by4 3 4 450" "4by4 4 4 450" "5by5 4 5 360")
set(_md_pz_folders 12)

set(_md_pz_outputs)
set(_md_pz_index "")
set(_md_pz_full_dir ${CMAKE_CURRENT_BINARY_DIR}/puzzle_full)
file(MAKE_DIRECTORY ${_md_pz_full_dir})
foreach(_md_pz_size IN LISTS _md_pz_sizes)
  string(REPLACE " " ";" _md_pz_f "${_md_pz_size}")
  list(GET _md_pz_f 0 _tag)
  list(GET _md_pz_f 1 _cols)
  list(GET _md_pz_f 2 _rows)
  list(GET _md_pz_f 3 _cell)
  math(EXPR _pieces "${_cols} * ${_rows}")
  math(EXPR _w "${_cols} * ${_cell}")
  math(EXPR _h "${_rows} * ${_cell}")
  foreach(_n RANGE 1 ${_md_pz_folders})
    set(_svg ${MD_GEN_DIR}/puzzle/thumb_${_tag}_${_n}.svg)
    if(NOT EXISTS ${_svg} OR NOT "puzzle/thumb_${_tag}_${_n}" IN_LIST MD_PICTURE_KEYS)
      message(FATAL_ERROR "assets: puzzle ${_tag}/${_n} has no picture: pictures/manifest/puzzle.txt needs "
                          "the line puzzle/thumb_${_tag}_${_n} (every size ships folders 1 to ${_md_pz_folders})")
    endif()
    set(_dir ${MD_RES_DIR}/pictures/puzzle/${_tag}/${_n})
    set(_key puzzle/${_tag}/${_n})
    set(_outs ${_dir}/${_n}A.png)
    string(APPEND _md_pz_index "__UI/Puzzles/${_tag}/${_n}/${_n}A ${_key}/${_n}A\n")
    foreach(_k RANGE 1 ${_pieces})
      list(APPEND _outs ${_dir}/${_k}.png)
      string(APPEND _md_pz_index "__UI/Puzzles/${_tag}/${_n}/${_k} ${_key}/${_k}\n")
    endforeach()
    set(_full ${_md_pz_full_dir}/${_tag}_${_n}.png)
    add_custom_command(
      OUTPUT ${_outs}
      BYPRODUCTS ${_full}
      COMMAND ${MD_RSVG_CONVERT} -w ${_w} -h ${_h} -o ${_full} ${_svg}
      COMMAND md_puzzle_cut ${_full} ${_dir} ${_n} ${_cols} ${_rows}
      DEPENDS ${_svg} md_puzzle_cut
      COMMENT "puzzle ${_tag}/${_n}: complete picture and ${_pieces} pieces"
      VERBATIM)
    list(APPEND _md_pz_outputs ${_outs})
  endforeach()
endforeach()

set(_md_pz_index_src ${MD_GEN_DIR}/puzzle_index.txt)
md_write_if_changed(${_md_pz_index_src} "${_md_pz_index}")
set(_md_pz_index_out ${MD_RES_DIR}/pictures/puzzle/index.txt)
add_custom_command(
  OUTPUT ${_md_pz_index_out}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MD_RES_DIR}/pictures/puzzle
  COMMAND ${CMAKE_COMMAND} -E copy ${_md_pz_index_src} ${_md_pz_index_out}
  DEPENDS ${_md_pz_index_src}
  COMMENT "puzzle picture index"
  VERBATIM)
list(APPEND _md_pz_outputs ${_md_pz_index_out})

list(LENGTH _md_pz_outputs _md_pz_count)
math(EXPR _md_pz_count "${_md_pz_count} - 1")
message(STATUS "assets: ${_md_pz_count} puzzle pictures (${_md_pz_folders} folders of 4 sizes) and their index")
md_prune_stale(${MD_GEN_DIR}/puzzle.baked ${_md_pz_outputs})
list(APPEND MD_ALL_OUTPUTS ${_md_pz_outputs})
