# The README's pictures of the commands, made by the key scripts beside this file, run in the
# order below on one fresh drive: design.keys draws and saves PARTY.PG1, which the later ones
# load. The drive also holds DEJAVU.CHR, made by font-import from DejaVu Sans Bold. The
# scripts of `own_drives` run instead on a fresh drive each, holding that face imported at the
# sizes `import_sizes` names (font-import.keys: SANS24.CHR and SANS16.CHR).
# Each script's first line, "# reaches: TEXT", names a text of the screen it ends on. The
# picture is that screen, or for the scripts in `sheets` the one sheet the virtual printer
# printed during the run.
#   cmake -DVELLOMIR=... -DDOCS=... -DWORK=... -DMODE=pictures|check -P this
#   pictures  checks every script, then writes DOCS/NAME.png (make docs)
#   check     only checks, writing the screens' text under WORK (the test)
cmake_minimum_required(VERSION 3.25)

set(scripts main-screen design picker placement shapes text cut-zoom font-editor
    template-editor options printer virtual-printer font-import)
set(sheets virtual-printer)
set(own_drives font-import)
set(import_sizes 24 16)
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(sheet_width 3060)  # 8.5 inches at 360 pixels per inch

if(NOT EXISTS ${font})
  message(FATAL_ERROR "${font} is missing (fonts-dejavu-core; scripts/install-deps.sh installs it)")
endif()

# run_all(<extension>): every script on a fresh drive, each screen written as
# WORK/screens/NAME.extension and each script's printed sheets in WORK/printed/NAME/.
# import_font(size file): the face imported at size lines as file.
function(import_font size file)
  execute_process(COMMAND ${VELLOMIR} font-import ${font} --size ${size} -o ${file}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "font-import: ${errors}")
  endif()
endfunction()

function(run_all extension)
  set(shared_drive ${WORK}/drive)
  file(REMOVE_RECURSE ${shared_drive} ${WORK}/drives ${WORK}/screens ${WORK}/printed)
  file(MAKE_DIRECTORY ${shared_drive} ${WORK}/screens)
  import_font(24 ${shared_drive}/DEJAVU.CHR)
  foreach(script ${scripts})
    set(drive ${shared_drive})
    if(script IN_LIST own_drives)
      set(drive ${WORK}/drives/${script})
      file(MAKE_DIRECTORY ${drive})
      foreach(size ${import_sizes})
        import_font(${size} ${drive}/SANS${size}.CHR)
      endforeach()
    endif()
    file(MAKE_DIRECTORY ${WORK}/printed/${script})
    execute_process(COMMAND ${VELLOMIR} --headless --drive C=${drive} --keys ${DOCS}/${script}.keys
                            --printer image:${WORK}/printed/${script}
                            --screenshot ${WORK}/screens/${script}.${extension}
      WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status ERROR_VARIABLE errors TIMEOUT 60)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "docs/${script}.keys: status ${status}\n${errors}")
    endif()
  endforeach()
endfunction()

# The width of a PNG file, from its header.
function(png_width file result)
  file(READ ${file} width HEX OFFSET 16 LIMIT 4)
  math(EXPR width "0x${width}")
  set(${result} ${width} PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${WORK})
run_all(txt)
set(faults)
foreach(script ${scripts})
  file(STRINGS ${DOCS}/${script}.keys first LIMIT_COUNT 1)
  string(REGEX REPLACE "^# reaches: " "" wanted "${first}")
  file(READ ${WORK}/screens/${script}.txt screen)
  string(FIND "${screen}" "${wanted}" at)
  if(wanted STREQUAL first OR at EQUAL -1)
    string(APPEND faults "docs/${script}.keys no longer reaches the screen with \"${wanted}\":\n${screen}\n")
  endif()
  if(script IN_LIST sheets)
    file(GLOB printed ${WORK}/printed/${script}/*)
    set(width 0)
    if(printed STREQUAL "${WORK}/printed/${script}/print-0001.png")
      png_width(${printed} width)
    endif()
    if(NOT width EQUAL sheet_width)
      string(APPEND faults "docs/${script}.keys no longer prints one sheet ${sheet_width} wide: "
                           "it printed [${printed}] (${width} wide)\n")
    endif()
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "${faults}")
endif()

if(MODE STREQUAL "pictures")
  run_all(png)
  foreach(script ${scripts})
    if(script IN_LIST sheets)
      file(COPY_FILE ${WORK}/printed/${script}/print-0001.png ${DOCS}/${script}.png)
    else()
      file(COPY_FILE ${WORK}/screens/${script}.png ${DOCS}/${script}.png)
    endif()
  endforeach()
  message(STATUS "Remade the pictures of docs/: ${scripts}")
endif()
