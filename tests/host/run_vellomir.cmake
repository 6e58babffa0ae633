# Runs the vellomir binary on a scenario and checks its exit status, its messages and its
# screenshots. Called by CTest: cmake -DVELLOMIR=... -DWORK=... -DCASE=... [-DXVFB_RUN=...]
# -P this.

set(dir ${WORK}/${CASE})
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir}/drive ${dir}/empty)

# run(<expected status> <args...>): runs the binary in ${dir}; leaves stderr in run_errors.
function(run expected)
  execute_process(COMMAND ${launcher} ${VELLOMIR} ${ARGN}
    WORKING_DIRECTORY ${dir}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    TIMEOUT 60)
  if(NOT status STREQUAL "${expected}")
    message(FATAL_ERROR "vellomir ${ARGN}: status ${status}, expected ${expected}\n${output}${errors}")
  endif()
  set(run_errors "${errors}" PARENT_SCOPE)
endfunction()

function(expect_in text wanted what)
  string(FIND "${text}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what} lacks \"${wanted}\":\n${text}")
  endif()
endfunction()

if(CASE STREQUAL "missing_resource")
  # No resource files anywhere: the start-up says which one it misses and waits for a key.
  run(0 --headless --drive C=drive --resources empty --screenshot end.txt)
  file(READ ${dir}/end.txt screen)
  expect_in("${screen}" "I am unable to continue without TITLE.SCR file." "the screen")

elseif(CASE STREQUAL "main_menu")
  # The built resources: the main menu waits for the first key; a snapshot is taken there
  # before the script's key, and the final screenshot after it.
  file(WRITE ${dir}/keys.txt "# the first wait is the main menu's\n@snap menu.txt\nDown\n")
  run(0 --headless --drive C=drive --keys keys.txt --screenshot end.pbm)
  file(READ ${dir}/menu.txt screen)
  expect_in("${screen}" "Use arrow keys to position pointer, press [RETURN] to select." "the menu")
  file(SIZE ${dir}/end.pbm size)
  if(NOT size EQUAL 16011)
    message(FATAL_ERROR "end.pbm has ${size} bytes, not the 11 of the header and 16,000")
  endif()

elseif(CASE STREQUAL "bad_usage")
  run(2 --headless --speed 3)
  expect_in("${run_errors}" "unknown option --speed" "the message")
  file(WRITE ${dir}/keys.txt "Enter\n  Bogus\n")
  run(2 --headless --keys keys.txt)
  expect_in("${run_errors}" "keys.txt:2: unknown key 'Bogus'" "the message")
  run(2 --headless --keys missing.txt)
  expect_in("${run_errors}" "missing.txt: cannot read the key script" "the message")
  run(2 --headless --screenshot end.gif)
  expect_in("${run_errors}" "unknown picture format" "the message")
  run(2 --headless --drive C=no-such-folder)
  expect_in("${run_errors}" "no such folder" "the message")
  run(0 --version)

elseif(CASE STREQUAL "window")
  # The window under a virtual display: the script is typed there as headless, and the final
  # screenshot ends the program.
  set(launcher ${XVFB_RUN} -a -s "-screen 0 1400x900x24")
  file(WRITE ${dir}/keys.txt "@snap menu.txt Down Down\n")
  run(0 --drive C=drive --delay-us 0 --scale 1 --keys keys.txt --screenshot end.png)
  file(READ ${dir}/menu.txt screen)
  expect_in("${screen}" "Use arrow keys to position pointer, press [RETURN] to select." "the menu")
  if(NOT EXISTS ${dir}/end.png)
    message(FATAL_ERROR "no end.png")
  endif()

elseif(CASE STREQUAL "no_display")
  # No X11 or Wayland session: the window says so and ends, rather than opening on a driver
  # that shows nothing. Such a driver serves when SDL_VIDEODRIVER names it.
  set(launcher ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
      --unset=SDL_VIDEODRIVER)
  run(1 --drive C=drive)
  expect_in("${run_errors}" "there is no display to open a window on" "the message")
  expect_in("${run_errors}" "--headless --keys" "the message")
  set(launcher ${CMAKE_COMMAND} -E env --unset=DISPLAY SDL_VIDEODRIVER=offscreen)
  file(WRITE ${dir}/keys.txt "Down\n")
  run(0 --drive C=drive --delay-us 0 --keys keys.txt --screenshot end.txt)

else()
  message(FATAL_ERROR "unknown case ${CASE}")
endif()
