# The program as a desktop user gets it. Called by CTest:
# cmake -DBUILD=... -DWORK=... -DVELLOMIR=... -DMANUAL=... -DCPACK=... -DRESOURCES=a.scr,b.dat,...
# -DSOURCE=... -DVERSION=... -DCASE=install|package|manual|entry|metainfo|lintian|licence -P this.
#   install   cmake --install to a fresh prefix; the installed binary runs from another folder
#             on the resources under that prefix
#   package   the Debian package names its libraries and, unpacked, runs the same way
#   manual    the manual page names exactly the options that --help and the subcommands' --help
#             name, and documents each subcommand and each resource file
#   entry     desktop-file-validate passes the installed menu entry
#   metainfo  appstreamcli validate passes the installed metainfo, whose release is this
#             version, as the changelog's is
#   lintian   lintian finds no error and no warning in the Debian package
#   licence   LICENSE is the MIT licence, its notice the one --version and the package's
#             copyright file give

cmake_minimum_required(VERSION 3.25)

set(dir ${WORK}/${CASE})
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir}/elsewhere/drive)

function(expect_in text wanted what)
  string(FIND "${text}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what} lacks \"${wanted}\":\n${text}")
  endif()
endfunction()

function(expect_files root)
  foreach(file ${ARGN})
    if(NOT EXISTS ${root}/${file})
      message(FATAL_ERROR "${root}/${file} was not installed")
    endif()
  endforeach()
endfunction()

# The width of a PNG file, from its header.
function(png_width file result)
  file(READ ${file} width HEX OFFSET 16 LIMIT 4)
  math(EXPR width "0x${width}")
  set(${result} ${width} PARENT_SCOPE)
endfunction()

# Runs an installed binary in a folder outside the build and the prefix, on the resources it
# finds by itself; the first wait is the main menu's.
function(expect_main_menu binary)
  set(run ${dir}/elsewhere)
  file(WRITE ${run}/keys.txt "@snap menu.txt\n")
  file(REMOVE ${run}/menu.txt)
  execute_process(COMMAND ${binary} --headless --drive C=drive --keys keys.txt
    WORKING_DIRECTORY ${run} RESULT_VARIABLE status ERROR_VARIABLE errors TIMEOUT 60)
  if(NOT status EQUAL 0 OR NOT EXISTS ${run}/menu.txt)
    message(FATAL_ERROR "${binary}: status ${status}, no main menu\n${errors}")
  endif()
  file(READ ${run}/menu.txt screen)
  expect_in("${screen}" "Use arrow keys to position pointer, press [RETURN] to select." "the menu")
endfunction()

# The installed binary finds its window's module (which links SDL) under its own prefix: without
# a display it is the module's refusal that ends the run, not a missing module.
function(expect_window_module binary)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
            ${binary} --drive C=drive
    WORKING_DIRECTORY ${dir}/elsewhere RESULT_VARIABLE status ERROR_VARIABLE errors TIMEOUT 60)
  if(NOT status EQUAL 1)
    message(FATAL_ERROR "${binary} without a display: status ${status}, expected 1\n${errors}")
  endif()
  expect_in("${errors}" "there is no display to open a window on" "the message")
endfunction()

# The installed binary finds its other modules too: a one-dot picture printed to pdf: comes out
# as a PDF (libqpdf's module), converted to a PNG (libpng's), and a font imported (FreeType's).
function(expect_modules binary)
  set(run ${dir}/elsewhere/modules)
  file(REMOVE_RECURSE ${run})
  file(MAKE_DIRECTORY ${run}/sheets)
  file(WRITE ${run}/dot.pbm "P1\n1 1\n1\n")
  file(COPY_FILE ${SOURCE}/tests/fixtures/fonts/blank_and_a.bdf ${run}/a.bdf)
  foreach(command "convert dot.pbm DOT.PG1" "print DOT.PG1 --printer pdf:sheets"
      "convert DOT.PG1 dot.png" "font-import a.bdf --size 8 -o A.CHR")
    separate_arguments(arguments UNIX_COMMAND "${command}")
    execute_process(COMMAND ${binary} ${arguments}
      WORKING_DIRECTORY ${run} RESULT_VARIABLE status ERROR_VARIABLE errors TIMEOUT 60)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${binary} ${command}: status ${status}\n${errors}")
    endif()
  endforeach()
  expect_files(${run} sheets/print-0001.pdf dot.png A.CHR)
endfunction()

# The resource files' names come as one word, commas between.
string(REPLACE "," ";" resources "${RESOURCES}")
if(NOT resources)
  message(FATAL_ERROR "no resource names given")
endif()
list(TRANSFORM resources PREPEND share/vellomir/ OUTPUT_VARIABLE installed_resources)
# Without its title drawing an installed binary cannot start, although the build tree has one:
# it reads the resources of its own prefix. (The title is put back after.)
function(expect_own_resources prefix)
  set(title ${prefix}/share/vellomir/title.scr)
  file(RENAME ${title} ${dir}/title.scr)
  file(REMOVE ${dir}/elsewhere/end.txt)
  execute_process(COMMAND ${prefix}/bin/vellomir --headless --drive C=drive --screenshot end.txt
    WORKING_DIRECTORY ${dir}/elsewhere RESULT_VARIABLE status TIMEOUT 60)
  file(RENAME ${dir}/title.scr ${title})
  file(READ ${dir}/elsewhere/end.txt screen)
  expect_in("${screen}" "I am unable to continue without TITLE.SCR file." "the screen")
endfunction()

set(installed_files
  bin/vellomir
  libexec/vellomir/vellomir-window.so
  libexec/vellomir/vellomir-print.so
  libexec/vellomir/vellomir-png.so
  libexec/vellomir/vellomir-font-import.so
  ${installed_resources}
  share/applications/vellomir.desktop
  share/metainfo/vellomir.metainfo.xml
  share/mime/packages/vellomir.xml
  share/icons/hicolor/scalable/apps/vellomir.svg
  share/man/man1/vellomir.1.gz
  share/doc/vellomir/copyright share/doc/vellomir/changelog.gz)
set(icon_sizes 16 32 48 64 128 256)
foreach(size ${icon_sizes})
  list(APPEND installed_files share/icons/hicolor/${size}x${size}/apps/vellomir.png)
endforeach()

# install_to(prefix): cmake --install of the build into prefix.
function(install_to prefix)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install: ${errors}")
  endif()
endfunction()

# make_package(result): the build packed by CPack, as make package packs it; the .deb's path.
function(make_package result)
  execute_process(COMMAND ${CPACK} --config ${BUILD}/CPackConfig.cmake -B ${dir}/package
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  file(GLOB packages ${dir}/package/vellomir_*.deb)
  list(LENGTH packages count)
  if(NOT status EQUAL 0 OR NOT count EQUAL 1)
    message(FATAL_ERROR "cpack: status ${status}, ${count} packages\n${output}${errors}")
  endif()
  set(${result} ${packages} PARENT_SCOPE)
endfunction()

# need_tool(variable program package): the program's path, or the test skips, naming the
# package that brings it.
macro(need_tool variable program package)
  find_program(${variable} ${program})
  if(NOT ${variable})
    message("SKIPPED: ${program} is absent (the ${package} package; scripts/install-deps.sh test installs it)")
    return()
  endif()
endmacro()

if(CASE STREQUAL "install")
  set(prefix ${dir}/prefix)
  install_to(${prefix})
  expect_files(${prefix} ${installed_files})
  foreach(size ${icon_sizes})
    png_width(${prefix}/share/icons/hicolor/${size}x${size}/apps/vellomir.png width)
    if(NOT width EQUAL size)
      message(FATAL_ERROR "the ${size} icon is ${width} wide")
    endif()
  endforeach()
  file(READ ${prefix}/share/applications/vellomir.desktop entry)
  expect_in("${entry}" "Exec=vellomir" "the desktop entry")
  expect_in("${entry}" "Icon=vellomir" "the desktop entry")
  string(REGEX MATCH "\nCategories=([^\n]*;)?Graphics;" category "${entry}")
  if(NOT category)
    message(FATAL_ERROR "the desktop entry is not in Graphics:\n${entry}")
  endif()
  expect_main_menu(${prefix}/bin/vellomir)
  expect_own_resources(${prefix})
  expect_window_module(${prefix}/bin/vellomir)
  expect_modules(${prefix}/bin/vellomir)

  # The menu entry's command, started elsewhere: a design named and saved lands in the Vellomir
  # folder of the documents, made on this first start.
  string(REGEX MATCH "\nExec=([^\n]*)" exec "${entry}")
  set(exec_line "${CMAKE_MATCH_1}")
  separate_arguments(command UNIX_COMMAND "${exec_line}")
  list(POP_FRONT command program)
  # Started with no file, the desktop drops the field code.
  list(REMOVE_ITEM command %f)
  if(NOT program STREQUAL "vellomir")
    message(FATAL_ERROR "the desktop entry starts ${program}, not vellomir")
  endif()
  set(home ${dir}/home)
  file(MAKE_DIRECTORY ${home})
  file(WRITE ${dir}/elsewhere/save.txt
    "@menu \"Name Design\" \"DOG\" Enter \"Rex\" Enter \"A dog\" Enter\n"
    "@menu \"Save Page\"\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env HOME=${home} XDG_DOCUMENTS_DIR=${home}/Documents
            --unset=XDG_CONFIG_HOME ${prefix}/bin/vellomir ${command} --headless --keys save.txt
    WORKING_DIRECTORY ${dir}/elsewhere RESULT_VARIABLE status ERROR_VARIABLE errors TIMEOUT 60)
  file(GLOB saved ${home}/Documents/Vellomir/DOG.*)
  if(NOT status EQUAL 0 OR NOT saved)
    file(GLOB_RECURSE made RELATIVE ${dir} ${home}/* ${dir}/elsewhere/*)
    message(FATAL_ERROR "Exec=${CMAKE_MATCH_1}: status ${status}, no DOG page in Documents/Vellomir; "
                        "made ${made}\n${errors}")
  endif()

  # The file manager's double-click: the entry's %f is the page, in another folder, and the
  # program opens with it loaded and C: its folder.
  if(NOT exec_line MATCHES " %f( |$)")
    message(FATAL_ERROR "the desktop entry takes no file: Exec=${exec_line}")
  endif()
  file(MAKE_DIRECTORY ${dir}/designs)
  file(COPY ${saved} DESTINATION ${dir}/designs)
  file(REMOVE ${dir}/elsewhere/opened.txt)
  string(REPLACE "%f" "${dir}/designs/dog.pg1" opening "${exec_line}")
  separate_arguments(opening UNIX_COMMAND "${opening}")
  list(POP_FRONT opening program)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env HOME=${home} XDG_DOCUMENTS_DIR=${home}/Documents
            --unset=XDG_CONFIG_HOME ${prefix}/bin/vellomir ${opening} --headless
            --screenshot opened.txt
    WORKING_DIRECTORY ${dir}/elsewhere RESULT_VARIABLE status ERROR_VARIABLE errors TIMEOUT 60)
  file(READ ${dir}/elsewhere/opened.txt screen)
  expect_in("${screen}" "Design: DOG               Author: Rex" "the screen after opening dog.pg1")

  # Every type the entry opens is one the MIME package names, and the other way round; the
  # database made from the package knows each type's globs.
  string(REGEX MATCH "\nMimeType=([^\n]*);" mime_line "${entry}")
  set(entry_types "${CMAKE_MATCH_1}")
  file(READ ${prefix}/share/mime/packages/vellomir.xml package)
  string(REGEX MATCHALL "<mime-type type=\"[^\"]+\"" package_types "${package}")
  list(TRANSFORM package_types REPLACE "<mime-type type=\"([^\"]+)\"" "\\1")
  list(SORT entry_types)
  list(SORT package_types)
  if(NOT entry_types STREQUAL package_types)
    message(FATAL_ERROR "MimeType= lists ${entry_types}; vellomir.xml names ${package_types}")
  endif()
  find_program(UPDATE_MIME_DATABASE update-mime-database)
  if(UPDATE_MIME_DATABASE)
    execute_process(COMMAND ${UPDATE_MIME_DATABASE} ${prefix}/share/mime
      RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "update-mime-database: ${errors}")
    endif()
    file(READ ${prefix}/share/mime/globs2 globs)
    foreach(glob "application/x-vellomir-page:*.pg1" "application/x-vellomir-page:*.pg9"
            "application/x-vellomir-template:*.sym" "application/x-vellomir-font:*.chr"
            "image/x-macpaint:*.mac")
      expect_in("${globs}" "${glob}" "the MIME database made from vellomir.xml")
    endforeach()
  else()
    message("update-mime-database is absent: the MIME package's database is not checked")
  endif()

elseif(CASE STREQUAL "package")
  find_program(DPKG_DEB dpkg-deb)
  if(NOT DPKG_DEB)
    message("SKIPPED: dpkg-deb is absent, so the Debian package is neither made nor tested")
    return()
  endif()
  make_package(packages)
  execute_process(COMMAND ${DPKG_DEB} -f ${packages} Depends OUTPUT_VARIABLE depends)
  foreach(library libsdl2-2.0-0 libpng16-16 libfreetype6 libqpdf29 libcups2 libpaper1)
    expect_in("${depends}" "${library}" "the package's dependencies")
  endforeach()
  execute_process(COMMAND ${DPKG_DEB} -x ${packages} ${dir}/root RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -x failed")
  endif()
  expect_files(${dir}/root/usr ${installed_files})
  expect_main_menu(${dir}/root/usr/bin/vellomir)
  expect_own_resources(${dir}/root/usr)
  expect_window_module(${dir}/root/usr/bin/vellomir)
  expect_modules(${dir}/root/usr/bin/vellomir)

elseif(CASE STREQUAL "manual")
  # Option names only: a word starting with -- or a lone dash and a letter, after a blank or
  # an opening bracket. Quoted text is an example (a command for pipe:, say), not an option.
  function(option_names text result)
    string(REGEX REPLACE "\"[^\"\n]*\"" " " text "${text}")
    string(REGEX REPLACE "[][()]" " " text "${text}")
    # Quoted examples ('lp -d QUEUE -o raw') are another program's words.
    string(REGEX REPLACE "'[^'\n]*'" " " text "${text}")
    string(REGEX MATCHALL "[ \t\n]--?[a-zA-Z][-a-zA-Z0-9]*" words " ${text}")
    set(names)
    foreach(word ${words})
      string(REGEX REPLACE "^[ \t\n]" "" name "${word}")
      if(name MATCHES "^--.|^-[a-zA-Z]$")
        list(APPEND names ${name})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES names)
    list(SORT names)
    set(${result} ${names} PARENT_SCOPE)
  endfunction()

  execute_process(COMMAND ${VELLOMIR} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "vellomir --help: status ${status}")
  endif()
  # And each subcommand's own --help, for the subcommands the main one names.
  string(REGEX MATCHALL "vellomir [a-z][-a-z]*" subcommands "${help}")
  list(REMOVE_DUPLICATES subcommands)
  foreach(subcommand ${subcommands})
    string(REPLACE "vellomir " "" subcommand "${subcommand}")
    execute_process(COMMAND ${VELLOMIR} ${subcommand} --help
      OUTPUT_VARIABLE subcommand_help RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "vellomir ${subcommand} --help: status ${status}")
    endif()
    string(APPEND help "${subcommand_help}")
  endforeach()
  find_program(GROFF groff)
  if(GROFF)
    execute_process(COMMAND ${GROFF} -man -ww -z ${MANUAL} ERROR_VARIABLE warnings)
    if(warnings)
      message(FATAL_ERROR "groff finds faults in the manual page:\n${warnings}")
    endif()
  endif()
  file(READ ${MANUAL} manual)
  # The page's roff: \- is a dash, \fB and the like change the font, \& is nothing.
  string(REPLACE "\\-" "-" manual "${manual}")
  set(page "${manual}")  # with its requests, for finding its sections
  string(REGEX REPLACE "\\\\f[BIRP]|\\\\&" "" manual "${manual}")
  string(REGEX REPLACE "\n\\.[A-Z]+ " "\n" manual "${manual}")
  option_names("${help}" help_names)
  option_names("${manual}" manual_names)

  # The subcommands' options, documented on the page before --help says them; each goes from
  # this list once --help names it.
  set(ahead_of_help)
  set(faults)
  foreach(name ${help_names})
    if(NOT name IN_LIST manual_names)
      string(APPEND faults "--help names ${name}, which desktop/vellomir.1 does not document\n")
    endif()
    if(name IN_LIST ahead_of_help)
      string(APPEND faults "--help now names ${name}: take it from ahead_of_help in this test\n")
    endif()
  endforeach()
  foreach(name ${manual_names})
    if(NOT name IN_LIST help_names AND NOT name IN_LIST ahead_of_help)
      string(APPEND faults "desktop/vellomir.1 documents ${name}, which --help does not name\n")
    endif()
  endforeach()
  if(faults)
    message(FATAL_ERROR "${faults}--help names: ${help_names}\nthe page names: ${manual_names}")
  endif()

  # Each subcommand has its entry under SUBCOMMANDS, each resource file its entry under FILES.
  function(section name result)
    string(REGEX MATCH "\n\\.SH ${name}\n.*" text "${page}")
    string(REGEX REPLACE "(.)\n\\.SH .*" "\\1" text "${text}")
    set(${result} "${text}" PARENT_SCOPE)
  endfunction()
  section(SUBCOMMANDS subcommands_text)
  section(FILES files_text)
  foreach(subcommand ${subcommands})
    string(REPLACE "vellomir " "" subcommand "${subcommand}")
    if(NOT subcommands_text MATCHES "\n\\.BI \"${subcommand} ")
      string(APPEND faults "the page's SUBCOMMANDS has no entry for ${subcommand}\n")
    endif()
  endforeach()
  foreach(resource ${resources})
    string(FIND "${files_text}" "${resource}" at)
    if(at EQUAL -1)
      string(APPEND faults "the page's FILES does not name the resource file ${resource}\n")
    endif()
  endforeach()
  if(faults)
    message(FATAL_ERROR "${faults}")
  endif()

elseif(CASE STREQUAL "entry")
  need_tool(DESKTOP_FILE_VALIDATE desktop-file-validate desktop-file-utils)
  install_to(${dir}/prefix)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${dir}/prefix/share/applications/vellomir.desktop
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0 OR output)
    message(FATAL_ERROR "desktop-file-validate: status ${status}\n${output}")
  endif()

elseif(CASE STREQUAL "metainfo")
  need_tool(APPSTREAMCLI appstreamcli appstream)
  install_to(${dir}/prefix)
  set(metainfo ${dir}/prefix/share/metainfo/vellomir.metainfo.xml)
  # Offline: the screenshots' and links' addresses are the published repository's, which a
  # build machine need not reach.
  execute_process(COMMAND ${APPSTREAMCLI} validate --pedantic --no-net --no-color ${metainfo}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate: status ${status}\n${output}")
  endif()
  # The newest release, first in the list, and the changelog's top entry are this version.
  file(READ ${metainfo} text)
  string(REGEX MATCH "<release version=\"([^\"]*)\"" release "${text}")
  if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "the metainfo's newest release is '${CMAKE_MATCH_1}', the project ${VERSION}")
  endif()
  file(STRINGS ${SOURCE}/desktop/changelog top LIMIT_COUNT 1)
  if(NOT top MATCHES "^vellomir \\(${VERSION}\\) ")
    message(FATAL_ERROR "the changelog's top entry is '${top}', the project ${VERSION}")
  endif()
  expect_in("${text}" "<launchable type=\"desktop-id\">vellomir.desktop</launchable>" "the metainfo")
  expect_in("${text}" "<screenshot type=\"default\">" "the metainfo")

elseif(CASE STREQUAL "lintian")
  need_tool(LINTIAN lintian lintian)
  make_package(packages)
  execute_process(COMMAND ${LINTIAN} --fail-on error,warning --tag-display-limit 0 ${packages}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  # Information tags (I:) are advice; errors and warnings are what Debian rejects.
  string(REGEX MATCHALL "(^|\n)[EW]: [^\n]*" faults "${output}")
  if(NOT status EQUAL 0 OR faults)
    message(FATAL_ERROR "lintian: status ${status}\n${output}${errors}")
  endif()

elseif(CASE STREQUAL "licence")
  file(READ ${SOURCE}/LICENSE licence)
  expect_in("${licence}" "MIT License\n" "LICENSE")
  expect_in("${licence}" "Permission is hereby granted, free of charge" "LICENSE")
  string(REGEX MATCH "Copyright \\(c\\) [0-9-]+ The VELLOMIR authors" notice "${licence}")
  if(NOT notice)
    message(FATAL_ERROR "LICENSE names no copyright of The VELLOMIR authors:\n${licence}")
  endif()
  execute_process(COMMAND ${VELLOMIR} --version OUTPUT_VARIABLE version RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "vellomir --version: status ${status}")
  endif()
  expect_in("${version}" "${notice}\nMIT License" "--version")
  file(READ ${SOURCE}/desktop/copyright copyright)
  expect_in("${copyright}" "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
            "desktop/copyright")
  string(REPLACE "Copyright (c) " "Copyright: " field "${notice}")
  expect_in("${copyright}" "${field}\n" "desktop/copyright")
  # The copyright file's licence text is LICENSE's, each line indented, a blank line a dot.
  string(REGEX REPLACE "^.*\nPermission" "Permission" terms "${licence}")
  string(REGEX REPLACE "\n+$" "" terms "${terms}")
  string(REPLACE "\n\n" "\n.\n" terms "${terms}")
  string(REPLACE "\n" "\n " terms "${terms}")
  expect_in("${copyright}" " ${terms}" "desktop/copyright's licence")

else()
  message(FATAL_ERROR "unknown case ${CASE}")
endif()
