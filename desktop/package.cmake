# make package: a Debian package of the install (binary, resources, desktop entry, metainfo,
# icons, manual page, copyright, changelog) for /usr, naming the libraries it needs at run
# time. Its maintainer address is the project's, at GitHub's no-reply host.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vellomir)
set(CPACK_PACKAGE_VENDOR "The VELLOMIR authors")
set(CPACK_PACKAGE_CONTACT "The VELLOMIR authors <vellomir@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "keyboard-driven page designer for monochrome pages and dot-matrix printers")
# The long description's lines stay within Debian's 80 columns.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Composes pages of 960 x 1,088 dots from clip-art symbols, bitmap fonts and\n"
    "drawn shapes on a 640 x 200 two-colour screen, entirely from the keyboard,\n"
    "and prints them on dot-matrix printers, real or virtual.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_STRIP_FILES ON)
# dpkg-shlibdeps (dpkg-dev) names every library the binary and its modules link (SDL2 is the
# window's; libqpdf, libcups and libpaper the print system's; libpng and FreeType their own
# modules'), with the versions they need, the C++ library among them; without it the six are
# named by hand, without versions.
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libsdl2-2.0-0, libpng16-16, libfreetype6, libqpdf29, libcups2, libpaper1")
endif()
include(CPack)
