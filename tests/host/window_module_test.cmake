# The binary and its modules: the window's and the print system's. Called by CTest:
# cmake -DVELLOMIR=... -DMODULE=... -DWORK=... -DFIXTURES=... -DCASE=maps|missing -P this.
#   maps     a headless run and the print subcommand to pipe: and file: map none of SDL,
#            libqpdf, libcups, libpaper, FreeType, libpng and the modules that hold them (the
#            printer command, run by the program while it prints, copies the program's memory
#            map); each command that needs one loads that and no other (the dynamic loader
#            lists every library it loads under LD_DEBUG=files)
#   missing  a window, a pdf: print, a PNG or a font import asked for without its module, or
#            with one that cannot be loaded, ends with status 1 and says why

cmake_minimum_required(VERSION 3.25)

set(dir ${WORK}/${CASE})
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir}/drive)

function(expect_in text wanted what)
  string(FIND "${text}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what} lacks \"${wanted}\":\n${text}")
  endif()
endfunction()

# run(<expected status> <binary> <args...>): runs in ${dir}; leaves stderr in run_errors.
function(run expected binary)
  execute_process(COMMAND ${binary} ${ARGN}
    WORKING_DIRECTORY ${dir} RESULT_VARIABLE status ERROR_VARIABLE errors TIMEOUT 60)
  if(NOT status STREQUAL "${expected}")
    message(FATAL_ERROR "${binary} ${ARGN}: status ${status}, expected ${expected}\n${errors}")
  endif()
  set(run_errors "${errors}" PARENT_SCOPE)
endfunction()

# What a headless run or a print to a byte sink needs none of.
set(unwanted_libraries SDL2 vellomir-window libcups libqpdf libpaper vellomir-print
    libfreetype vellomir-font-import libpng vellomir-png)

# The map the printer command wrote: the program's own, without the unwanted libraries.
function(expect_nothing_unwanted_mapped what)
  if(NOT EXISTS ${dir}/maps.txt)
    message(FATAL_ERROR "${what}: the printer command wrote no maps.txt")
  endif()
  file(READ ${dir}/maps.txt maps)
  get_filename_component(binary ${VELLOMIR} NAME)
  expect_in("${maps}" "/${binary}\n" "${what}'s memory map")
  foreach(unwanted ${unwanted_libraries})
    string(FIND "${maps}" "${unwanted}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${what} maps ${unwanted}:\n${maps}")
    endif()
  endforeach()
  file(REMOVE ${dir}/maps.txt)
endfunction()

# run_loading(<binary> <args...>): runs in ${dir} as run(0 ...) does; leaves in run_loaded the
# dynamic loader's list of the libraries the process loaded, at its start and later.
function(run_loading binary)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=files ${binary} ${ARGN}
    WORKING_DIRECTORY ${dir} RESULT_VARIABLE status ERROR_VARIABLE errors TIMEOUT 60)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${binary} ${ARGN}: status ${status}\n${errors}")
  endif()
  string(REGEX MATCHALL "file=[^ ]+" loaded "${errors}")
  set(run_loaded "${loaded}" PARENT_SCOPE)
endfunction()

# The shell's parent is the program that prints.
set(copy_maps "pipe:cat /proc/$PPID/maps > maps.txt && cat > /dev/null")

if(CASE STREQUAL "maps")
  file(WRITE ${dir}/keys.txt "Enter Enter Right Right Enter\n@menu Print Right Enter\n")
  run(0 ${VELLOMIR} --headless --drive C=drive --keys keys.txt --printer "${copy_maps}")
  expect_nothing_unwanted_mapped("a headless run")
  file(COPY_FILE ${FIXTURES}/design/first_byte_ink.pg1 ${dir}/PAGE.PG1)
  run(0 ${VELLOMIR} print PAGE.PG1 --printer "${copy_maps}")
  expect_nothing_unwanted_mapped("vellomir print")

  # Each command's own libraries, by the start of a name in the loader's list, and those it
  # must not load: the command's words, then its wanted and its unwanted names, "," between.
  file(MAKE_DIRECTORY ${dir}/sheets)
  file(COPY_FILE ${FIXTURES}/fonts/blank_and_a.bdf ${dir}/A.BDF)
  string(REPLACE ";" "," none "${unwanted_libraries}")
  set(commands
    "print PAGE.PG1 --printer file:page.prn||${none}"
    "print PAGE.PG1 --printer pdf:sheets|vellomir-print,libqpdf,libcups,libpaper|SDL2,libfreetype,libpng"
    "convert PAGE.PG1 PAGE.PBM||${none}"
    "convert PAGE.PG1 PAGE.PNG|vellomir-png,libpng|SDL2,libqpdf,libcups,libfreetype"
    "convert PAGE.PG1 PAGE.PDF|vellomir-print,libqpdf|SDL2,libfreetype,libpng"
    "font-import A.BDF --size 8 -o A.CHR|vellomir-font-import,libfreetype|SDL2,libqpdf,libcups")
  foreach(command ${commands})
    string(REGEX MATCH "^([^|]*)[|]([^|]*)[|]([^|]*)$" parts "${command}")
    set(arguments_said "${CMAKE_MATCH_1}")
    separate_arguments(arguments UNIX_COMMAND "${CMAKE_MATCH_1}")
    string(REPLACE "," ";" wanted "${CMAKE_MATCH_2}")
    string(REPLACE "," ";" unwanted "${CMAKE_MATCH_3}")
    run_loading(${VELLOMIR} ${arguments})
    foreach(library ${wanted})
      if(NOT run_loaded MATCHES "[=/]${library}")
        message(FATAL_ERROR "vellomir ${arguments_said} does not load ${library}: ${run_loaded}")
      endif()
    endforeach()
    foreach(library ${unwanted})
      if(run_loaded MATCHES "[=/]${library}")
        message(FATAL_ERROR "vellomir ${arguments_said} loads ${library}: ${run_loaded}")
      endif()
    endforeach()
  endforeach()

elseif(CASE STREQUAL "missing")
  # The binary alone in a folder, with nothing at ../libexec/vellomir either.
  file(MAKE_DIRECTORY ${dir}/alone/bin)
  file(COPY ${VELLOMIR} DESTINATION ${dir}/alone/bin)
  get_filename_component(binary ${VELLOMIR} NAME)
  run(1 ${dir}/alone/bin/${binary} --drive C=drive)
  expect_in("${run_errors}" "vellomir-window.so is neither beside the program nor in its libexec/vellomir"
            "the message")
  expect_in("${run_errors}" "--headless --keys" "the message")
  # A module that is no library at all, as one whose SDL is gone, cannot be loaded.
  get_filename_component(module ${MODULE} NAME)
  file(WRITE ${dir}/alone/bin/${module} "not a library\n")
  run(1 ${dir}/alone/bin/${binary} --drive C=drive)
  expect_in("${run_errors}" "cannot load the window: ${dir}/alone/bin/${module}" "the message")
  # Headless runs and prints to a byte sink need no module; a print to pdf: needs the print
  # system's.
  run(0 ${dir}/alone/bin/${binary} --headless --drive C=drive --screenshot end.txt)
  file(COPY_FILE ${FIXTURES}/design/first_byte_ink.pg1 ${dir}/PAGE.PG1)
  run(0 ${dir}/alone/bin/${binary} print PAGE.PG1 --printer file:page.prn)
  file(MAKE_DIRECTORY ${dir}/sheets)
  run(1 ${dir}/alone/bin/${binary} print PAGE.PG1 --printer pdf:sheets)
  expect_in("${run_errors}"
            "cannot load PDF and CUPS printing: vellomir-print.so is neither beside the program nor in its libexec/vellomir"
            "the message")
  run(1 ${dir}/alone/bin/${binary} convert PAGE.PG1 PAGE.PNG)
  expect_in("${run_errors}" "cannot load PNG pictures: vellomir-png.so is neither" "the message")
  file(COPY_FILE ${FIXTURES}/fonts/blank_and_a.bdf ${dir}/A.BDF)
  run(1 ${dir}/alone/bin/${binary} font-import A.BDF --size 8 -o A.CHR)
  expect_in("${run_errors}" "cannot load font import: vellomir-font-import.so is neither"
            "the message")

else()
  message(FATAL_ERROR "unknown case ${CASE}")
endif()
