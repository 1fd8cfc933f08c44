# Installs the build into a fresh prefix (not the one it was configured for, as a
# package or a moved folder would be) and checks the tree: every file in its place,
# the desktop entry and the metainfo valid, and the installed game finding its
# resources on its own.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/usr OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
set(id com.pbm.marketday)
set(expected bin/market-day share/applications/${id}.desktop share/metainfo/${id}.metainfo.xml
             share/icons/hicolor/scalable/apps/${id}.svg share/man/man6/market-day.6.gz
             share/doc/market-day/copyright share/market-day/NOTICE.txt share/market-day/sounds/Button.wav
             share/market-day/voice/welcome.wav share/market-day/privacy/privacy.html
             share/market-day/pictures/games/mall.png)
foreach(px 48 64 128 256 512)
  list(APPEND expected share/icons/hicolor/${px}x${px}/apps/${id}.png)
endforeach()
foreach(f ${expected})
  if(NOT EXISTS ${WORK}/usr/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

find_program(APPSTREAMCLI appstreamcli REQUIRED)
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${WORK}/usr/share/metainfo/${id}.metainfo.xml
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "metainfo does not validate:\n${out}")
endif()
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${WORK}/usr/share/applications/${id}.desktop
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR out MATCHES "error:")
  message(FATAL_ERROR "desktop entry does not validate:\n${out}")
endif()

# The installed game, with no hint where its resources are: a missing one would be
# logged ("is missing") and the gate's questions could not be read out.
unset(ENV{MARKET_DAY_RES})
file(WRITE ${WORK}/visit.txt "expect scene MainMenu\ntap RateUs\nexpect visible GrownUpGate\ntap GateClose\n")
execute_process(COMMAND ${WORK}/usr/bin/market-day --headless --seed 1 --data-dir ${WORK}/data --scene MainMenu
                        --script ${WORK}/visit.txt
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR err MATCHES "missing")
  message(FATAL_ERROR "the installed game (exit ${rc}):\n${err}")
endif()
