# The game folders, found on disk so that adding a game edits no CMake list.
#
# A game is a folder scenes/<game>/ under a root (the repository, or an extra root such
# as the test build's sample game). Its scene setup lives there, with the function
#   namespace scenes::<game> { void registerGame(); }
# that registers its scenes and main-menu entries; its logic lives in <game>/ (any depth)
# and its unit tests in tests/<game>/. The folder name is the game's C++ namespace.
#
# Each game is compiled once into an object library mdgame_<game>; a game library is
# those objects, the shared scene-setup helpers (scenes/*.cpp) and a generated
# scenes::registerGameFolders(), which scenes::registerAll() runs: it calls every game's
# registerGame() in order, the shell first (its scenes open the build order: consent,
# splash, main menu), then the others by name.

# The games under `root`, in registration order.
function(md_game_names root out)
  file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${root}/scenes ${root}/scenes/*)
  set(names)
  foreach(e IN LISTS entries)
    if(NOT IS_DIRECTORY ${root}/scenes/${e})
      continue()
    endif()
    if(NOT e MATCHES "^[a-z][a-z0-9_]*$")
      message(FATAL_ERROR "games: ${root}/scenes/${e}: a game folder is named in lower case, "
                          "letters, digits and '_' (it is the game's C++ namespace)")
    endif()
    list(APPEND names ${e})
  endforeach()
  list(SORT names)
  if("shell" IN_LIST names)
    list(REMOVE_ITEM names shell)
    list(PREPEND names shell)
  endif()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# The object library of one game, made the first time a game library asks for it.
function(md_game_objects root game)
  if(TARGET mdgame_${game})
    get_target_property(at mdgame_${game} MD_GAME_ROOT)
    if(NOT at STREQUAL root)
      message(FATAL_ERROR "games: '${game}' is a game under both ${at} and ${root}")
    endif()
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${root}/${game}/*.cpp ${root}/scenes/${game}/*.cpp)
  add_library(mdgame_${game} OBJECT ${sources})
  set_target_properties(mdgame_${game} PROPERTIES MD_GAME_ROOT ${root})
  target_include_directories(mdgame_${game} PUBLIC ${root})
  target_link_libraries(mdgame_${game} PUBLIC mdplatform)
endfunction()

# md_add_game_library(<target> ROOTS <root>...): a static library of every game under
# the roots (the first root holds the shared scenes/*.cpp).
function(md_add_game_library target)
  cmake_parse_arguments(A "" "" "ROOTS" ${ARGN})
  list(GET A_ROOTS 0 main)
  if(NOT TARGET mdscenekit)
    file(GLOB kit CONFIGURE_DEPENDS ${main}/scenes/*.cpp)
    add_library(mdscenekit OBJECT ${kit})
    target_link_libraries(mdscenekit PUBLIC mdplatform)
  endif()

  set(games)
  set(objects $<TARGET_OBJECTS:mdscenekit>)
  set(decls "")
  set(calls "")
  foreach(root IN LISTS A_ROOTS)
    md_game_names(${root} names)
    foreach(g IN LISTS names)
      md_game_objects(${root} ${g})
      list(APPEND games ${g})
      list(APPEND objects $<TARGET_OBJECTS:mdgame_${g}>)
      string(APPEND decls "namespace scenes::${g} {\nvoid registerGame();\n}\n")
      string(APPEND calls "  ${g}::registerGame();\n")
    endforeach()
  endforeach()

  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_games.cpp)
  set(text "// Made by the build from the game folders (cmake/games.cmake); do not edit.\n")
  string(APPEND text "#include \"scenes/registry.h\"\n\n${decls}\n")
  string(APPEND text "namespace scenes {\n\nvoid registerGameFolders() {\n${calls}}\n\n}  // namespace scenes\n")
  file(CONFIGURE OUTPUT ${list_file} CONTENT "${text}" @ONLY)

  add_library(${target} STATIC ${objects} ${list_file})
  target_include_directories(${target} PUBLIC ${A_ROOTS})
  target_link_libraries(${target} PUBLIC mdplatform)
  string(REPLACE ";" ", " shown "${games}")
  message(STATUS "${target}: games ${shown}")
endfunction()

# md_add_test_suites(<tests-dir> LIBRARY <game-library> [SKIP <folder>...]): one GoogleTest
# executable <folder>_tests for every folder of <tests-dir> that holds *.cpp files, linked
# with the test support and the game library. Extra libraries of a suite come from the
# variable MD_SUITE_LIBS_<folder>.
function(md_add_test_suites dir)
  cmake_parse_arguments(A "" "LIBRARY" "SKIP" ${ARGN})
  file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${dir} ${dir}/*)
  foreach(folder IN LISTS entries)
    if(NOT IS_DIRECTORY ${dir}/${folder} OR folder IN_LIST A_SKIP)
      continue()
    endif()
    file(GLOB srcs CONFIGURE_DEPENDS ${dir}/${folder}/*.cpp)
    if(NOT srcs)
      continue()
    endif()
    set(name ${folder}_tests)
    add_executable(${name} ${srcs})
    target_link_libraries(${name} PRIVATE mdtestsupport ${A_LIBRARY} ${MD_SUITE_LIBS_${folder}} GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE MD_TEST_RES_DIR="${MD_RES_DIR}" MD_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "MARKET_DAY_RES=${MD_RES_DIR}")
  endforeach()
endfunction()
