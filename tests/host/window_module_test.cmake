# The binary and its window's module. Called by CTest:
# cmake -DVELLOMIR=... -DMODULE=... -DWORK=... -DFIXTURES=... -DCASE=maps|missing -P this.
#   maps     a headless run and the print subcommand never map SDL or the module: the printer
#            command, run by the program while it prints, copies the program's memory map
#   missing  a window asked for without its module, or with one that cannot be loaded, ends
#            with status 1 and says why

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

# The map the printer command wrote: the program's own, without SDL and the window.
function(expect_no_window_mapped what)
  if(NOT EXISTS ${dir}/maps.txt)
    message(FATAL_ERROR "${what}: the printer command wrote no maps.txt")
  endif()
  file(READ ${dir}/maps.txt maps)
  get_filename_component(binary ${VELLOMIR} NAME)
  expect_in("${maps}" "/${binary}\n" "${what}'s memory map")
  foreach(unwanted SDL2 vellomir-window)
    string(FIND "${maps}" "${unwanted}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${what} maps ${unwanted}:\n${maps}")
    endif()
  endforeach()
  file(REMOVE ${dir}/maps.txt)
endfunction()

# The shell's parent is the program that prints.
set(copy_maps "pipe:cat /proc/$PPID/maps > maps.txt && cat > /dev/null")

if(CASE STREQUAL "maps")
  file(WRITE ${dir}/keys.txt "Enter Enter Right Right Enter\n@menu Print Right Enter\n")
  run(0 ${VELLOMIR} --headless --drive C=drive --keys keys.txt --printer "${copy_maps}")
  expect_no_window_mapped("a headless run")
  file(COPY_FILE ${FIXTURES}/design/first_byte_ink.pg1 ${dir}/PAGE.PG1)
  run(0 ${VELLOMIR} print PAGE.PG1 --printer "${copy_maps}")
  expect_no_window_mapped("vellomir print")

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
  # Headless runs need no module.
  run(0 ${dir}/alone/bin/${binary} --headless --drive C=drive --screenshot end.txt)

else()
  message(FATAL_ERROR "unknown case ${CASE}")
endif()
