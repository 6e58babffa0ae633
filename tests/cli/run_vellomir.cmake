# Runs the vellomir binary on a scenario and checks its exit status, its messages and its
# screenshots. Called by CTest: cmake -DVELLOMIR=... -DWORK=... -DFIXTURES=... -DCASE=...
# [-DXVFB_RUN=...] -P this.

set(dir ${WORK}/${CASE})
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir}/drive ${dir}/empty)

# run(<expected status> <args...>): runs the binary in ${dir}; leaves stderr in run_errors,
# stdout in run_output.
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
  set(run_output "${output}" PARENT_SCOPE)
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
  file(WRITE ${dir}/keys.txt "@menu Print Esc\n@menu \"Save Design\"\n")
  run(2 --headless --keys keys.txt)
  expect_in("${run_errors}" "keys.txt:2: @menu \"Save Design\": no such menu row (Place Symbol," "the message")
  run(2 --headless --keys missing.txt)
  expect_in("${run_errors}" "missing.txt: cannot read the key script" "the message")
  run(2 --headless --screenshot end.gif)
  expect_in("${run_errors}" "unknown picture format" "the message")
  run(2 --headless --drive C=no-such-folder)
  expect_in("${run_errors}" "no such folder" "the message")
  run(0 --version)
  expect_in("${run_output}" "The VELLOMIR authors\nMIT License" "--version")
  # Every command says a bad command line in one form, naming its own help.
  foreach(words "--speed;3|vellomir: unknown option --speed\nTry 'vellomir --help'."
                "convert;--speed|vellomir convert: unknown option --speed\nTry 'vellomir convert --help'."
                "print;--model|vellomir print: --model needs a value\nTry 'vellomir print --help'."
                "font-import;F.TTF;--size=0|vellomir font-import: --size takes 1 to 40 lines\nTry 'vellomir font-import --help'.")
    string(REPLACE "|" ";" words "${words}")
    list(POP_BACK words said)
    run(2 ${words})
    expect_in("${run_errors}" "${said}\n" "the message")
  endforeach()

elseif(CASE STREQUAL "print")
  # vellomir print on a page file whose only ink is its first byte: band 0 alone.
  file(COPY_FILE ${FIXTURES}/design/first_byte_ink.pg1 ${dir}/PAGE.PG1)
  file(MAKE_DIRECTORY ${dir}/pics)
  # Model 0: jobStart 5, bandHeader 4, 960 columns, CR LF, jobEnd 5 twice.
  run(0 print PAGE.PG1 --printer file:out.prn)
  file(SIZE ${dir}/out.prn size)
  if(NOT size EQUAL 981)
    message(FATAL_ERROR "out.prn has ${size} bytes, not 981")
  endif()
  # A name in another case than the file's finds it, as the drive finds DOS names.
  run(0 print page.pg1 --printer "pipe:cat > piped.prn")
  file(SHA256 ${dir}/out.prn plain)
  file(SHA256 ${dir}/piped.prn piped)
  if(NOT plain STREQUAL piped)
    message(FATAL_ERROR "the pipe's bytes differ from the file's")
  endif()
  # The settings file's printer (model 3, Epson: jobStart 3, jobEnd 2), unless --model says.
  string(ASCII 3 three)
  file(WRITE ${dir}/vellomir.cfg "${three}")
  run(0 print PAGE.PG1 --printer file:epson.prn)
  file(SIZE ${dir}/epson.prn size)
  if(NOT size EQUAL 973)
    message(FATAL_ERROR "epson.prn has ${size} bytes, not 973")
  endif()
  run(0 print PAGE.PG1 --printer file:ibm.prn --model 0)
  file(SIZE ${dir}/ibm.prn size)
  if(NOT size EQUAL 981)
    message(FATAL_ERROR "ibm.prn has ${size} bytes, not 981")
  endif()
  # The virtual printer: one picture per job, never over another.
  run(0 print PAGE.PG1 --printer image:pics)
  run(0 print PAGE.PG1 --printer image:pics)
  run(0 print PAGE.PG1)
  foreach(picture pics/print-0001.png pics/print-0002.png print-0001.png)
    if(NOT EXISTS ${dir}/${picture})
      message(FATAL_ERROR "no ${picture}")
    endif()
  endforeach()
  # The same sheet as a PDF, from vellomir print and from the window.
  file(MAKE_DIRECTORY ${dir}/pdfs)
  run(0 print PAGE.PG1 --printer pdf:pdfs)
  file(WRITE ${dir}/keys.txt "@menu \"Load Design\" Enter @menu Print Right Enter\n")
  file(COPY_FILE ${dir}/PAGE.PG1 ${dir}/drive/PAGE.PG1)
  run(0 --headless --drive C=drive --keys keys.txt --printer pdf:pdfs)
  foreach(pdf pdfs/print-0001.pdf pdfs/print-0002.pdf)
    file(READ ${dir}/${pdf} head LIMIT 8)
    string(FIND "${head}" "%PDF-" at)
    if(NOT at EQUAL 0)
      message(FATAL_ERROR "no ${pdf}")
    endif()
  endforeach()
  # --paper, for vellomir print and the program alike: the sheets' size.
  file(MAKE_DIRECTORY ${dir}/a4 ${dir}/fanfold)
  run(0 print PAGE.PG1 --paper a4 --printer pdf:a4)
  run(0 --headless --drive C=drive --keys keys.txt --printer pdf:fanfold --paper=FANFOLD)
  find_program(PDFINFO pdfinfo REQUIRED)
  foreach(case "a4;595.276 x 841.89" "fanfold;612 x 792")
    list(GET case 0 paper)
    list(GET case 1 size)
    execute_process(COMMAND ${PDFINFO} ${dir}/${paper}/print-0001.pdf OUTPUT_VARIABLE info)
    if(NOT info MATCHES "Page size: +${size} pts")
      message(FATAL_ERROR "the ${paper} sheet is not ${size} points:\n${info}")
    endif()
  endforeach()
  run(2 print PAGE.PG1 --paper b5 --printer pdf:a4)
  expect_in("${run_errors}" "--paper needs letter, a4 or fanfold, not 'b5'" "the message")
  run(2 print PAGE.PG1 --printer pdf:no-such-folder)
  expect_in("${run_errors}" "pdf:no-such-folder: no such folder" "the message")
  run(1 print PAGE.PG1 --printer pipe:false)
  expect_in("${run_errors}" "pipe:false" "the message")
  run(2 print MISSING.PG1 --printer file:none.prn)
  expect_in("${run_errors}" "MISSING.PG1: cannot read the page file" "the message")
  # A broken page file is refused as convert refuses it, not printed as a blank sheet.
  file(COPY_FILE ${FIXTURES}/design/junk.pg1 ${dir}/JUNK.PG1)
  run(2 print JUNK.PG1 --printer file:junk.prn)
  expect_in("${run_errors}" "JUNK.PG1: not a page file (shorter than its 85-byte header)"
            "the message")
  run(2 convert JUNK.PG1 junk.png)
  expect_in("${run_errors}" "JUNK.PG1: not a page file (shorter than its 85-byte header)"
            "the message")
  if(EXISTS ${dir}/junk.prn)
    message(FATAL_ERROR "a refused page file printed junk.prn")
  endif()
  run(2 print PAGE.PG1 --model 12)
  expect_in("${run_errors}" "--model needs a model from 0 to 11" "the message")
  run(2 print PAGE.PG1 --printer image:no-such-folder)
  expect_in("${run_errors}" "no such folder" "the message")
  run(2 --headless --printer pipe:)
  expect_in("${run_errors}" "needs a command" "the message")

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
  # Opened as a file manager opens a design: DOG loaded in the window, C: the page's folder.
  file(MAKE_DIRECTORY ${dir}/designs)
  file(COPY_FILE ${FIXTURES}/design/first_byte_ink.pg1 ${dir}/designs/DOG.pg1)
  file(WRITE ${dir}/keys.txt "@snap opened.txt @menu \"Save Page\"\n")
  run(0 designs/DOG.PG1 --delay-us 0 --scale 1 --keys keys.txt --screenshot end.png)
  file(READ ${dir}/opened.txt screen)
  expect_in("${screen}" "Design: DOG" "the window opened on designs/DOG.PG1")
  file(GLOB saved RELATIVE ${dir} ${dir}/DOG.* ${dir}/designs/*)
  if(NOT saved STREQUAL "designs/DOG.pg1")
    message(FATAL_ERROR "the save went to ${saved}, not to the opened page's folder")
  endif()

elseif(CASE STREQUAL "no_display")
  # No X11 or Wayland session: the window says so and ends, rather than opening on a driver
  # that shows nothing. Such a driver serves when SDL_VIDEODRIVER names it.
  set(launcher ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
      --unset=SDL_VIDEODRIVER)
  run(1 --drive C=drive)
  expect_in("${run_errors}" "there is no display to open a window on" "the message")
  expect_in("${run_errors}" "--headless --keys" "the message")
  # One line, the program's own: none of the video libraries' (libwayland's XDG_RUNTIME_DIR).
  string(REGEX MATCHALL "\n" lines "${run_errors}")
  list(LENGTH lines count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${count} lines on standard error, not one:\n${run_errors}")
  endif()
  set(launcher ${CMAKE_COMMAND} -E env --unset=DISPLAY SDL_VIDEODRIVER=offscreen)
  file(WRITE ${dir}/keys.txt "Down\n")
  run(0 --drive C=drive --delay-us 0 --keys keys.txt --screenshot end.txt)

else()
  message(FATAL_ERROR "unknown case ${CASE}")
endif()
