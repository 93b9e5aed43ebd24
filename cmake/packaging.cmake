# The Debian package: `cmake --build build --target package` gives glyphsmith_VERSION_ARCH.deb with
# what `cmake --install` puts under /usr. Its dependencies come from the libraries the program
# links (dpkg-shlibdeps, from dpkg-dev), else from the list below, plus what it loads at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glyphsmith)
set(CPACK_PACKAGE_VENDOR "The Glyphsmith developers")
set(CPACK_PACKAGE_CONTACT "The Glyphsmith developers <glyphsmith@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "icon maker for Windows .ico files")
set(CPACK_PACKAGE_DESCRIPTION "Glyphsmith makes Windows .ico files from pictures: frame the part that
becomes the icon, touch it up and make one icon holding every size and depth. It edits the images
of icons, opens the icons inside Windows programs, checks icons for what breaks them and repairs
them, and has a command line for batch work.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The window and the command line's text drawing need Qt's platform plugins (xcb, wayland,
# offscreen), which Debian ships apart from the Qt libraries; the text is drawn in DejaVu.
set(loaded "qt6-qpa-plugins, fonts-dejavu-core")
find_program(GS_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(GS_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${loaded}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libqt6core6, libqt6gui6, libqt6widgets6, libpng16-16, \
libjpeg62-turbo, libtiff6, zlib1g, libwebp7, libwebpdemux2, librsvg2-2, libcairo2, libglib2.0-0, ${loaded}")
endif()
include(CPack)
