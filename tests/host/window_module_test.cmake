# The binary and its modules: the window's and the print system's. Called by CTest:
# cmake -DVELLOMIR=... -DMODULE=... -DWORK=... -DFIXTURES=... -DCASE=maps|missing -P this.
#   maps     a headless run and the print subcommand to pipe: and file: map neither SDL, the
#            print system's libraries nor the modules (the printer command, run by the program
#            while it prints, copies the program's memory map; the dynamic loader lists every
#            library it loads under LD_DEBUG=files); a print to pdf: loads the print system
#   missing  a window or a pdf: print asked for without its module, or with one that cannot be
#            loaded, ends with status 1 and says why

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
set(unwanted_libraries SDL2 vellomir-window libcups libqpdf libpaper vellomir-print)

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

  run_loading(${VELLOMIR} print PAGE.PG1 --printer file:page.prn)
  foreach(unwanted ${unwanted_libraries})
    if(run_loaded MATCHES "${unwanted}")
      message(FATAL_ERROR "vellomir print to file: loads ${unwanted}: ${run_loaded}")
    endif()
  endforeach()
  file(MAKE_DIRECTORY ${dir}/sheets)
  run_loading(${VELLOMIR} print PAGE.PG1 --printer pdf:sheets)
  foreach(wanted vellomir-print libqpdf)
    if(NOT run_loaded MATCHES "${wanted}")
      message(FATAL_ERROR "vellomir print to pdf: does not load ${wanted}: ${run_loaded}")
    endif()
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

else()
  message(FATAL_ERROR "unknown case ${CASE}")
endif()
