# The README's pictures of the commands, made by the key scripts beside this file, run in the
# order below on one fresh drive: design.keys draws and saves PARTY.PG1, which the later ones
# load. The drive also holds DEJAVU.CHR, made by font-import from DejaVu Sans Bold.
# Each script's first line, "# reaches: TEXT", names a text of the screen its picture shows.
#   cmake -DVELLOMIR=... -DDOCS=... -DWORK=... -DMODE=pictures|check -P this
#   pictures  checks every script, then writes DOCS/NAME.png (make docs)
#   check     only checks, writing the screens' text under WORK (the test)
cmake_minimum_required(VERSION 3.25)

set(scripts main-screen design picker placement shapes text cut-zoom font-editor
    template-editor options printer)
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

if(NOT EXISTS ${font})
  message(FATAL_ERROR "${font} is missing (fonts-dejavu-core; scripts/install-deps.sh installs it)")
endif()

# run_all(<drive> <extension> <folder>): every script on a fresh drive, each screen written
# as folder/NAME.extension.
function(run_all drive extension folder)
  file(REMOVE_RECURSE ${drive})
  file(MAKE_DIRECTORY ${drive} ${folder})
  execute_process(COMMAND ${VELLOMIR} font-import ${font} --size 24 -o ${drive}/DEJAVU.CHR
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "font-import: ${errors}")
  endif()
  foreach(script ${scripts})
    execute_process(COMMAND ${VELLOMIR} --headless --drive C=${drive} --keys ${DOCS}/${script}.keys
                            --screenshot ${folder}/${script}.${extension}
      WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status ERROR_VARIABLE errors TIMEOUT 60)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "docs/${script}.keys: status ${status}\n${errors}")
    endif()
  endforeach()
endfunction()

file(MAKE_DIRECTORY ${WORK})
run_all(${WORK}/drive txt ${WORK}/screens)
set(faults)
foreach(script ${scripts})
  file(STRINGS ${DOCS}/${script}.keys first LIMIT_COUNT 1)
  string(REGEX REPLACE "^# reaches: " "" wanted "${first}")
  file(READ ${WORK}/screens/${script}.txt screen)
  string(FIND "${screen}" "${wanted}" at)
  if(wanted STREQUAL first OR at EQUAL -1)
    string(APPEND faults "docs/${script}.keys no longer reaches the screen with \"${wanted}\":\n${screen}\n")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "${faults}")
endif()

if(MODE STREQUAL "pictures")
  run_all(${WORK}/drive png ${DOCS})
  message(STATUS "Remade the pictures of docs/: ${scripts}")
endif()
