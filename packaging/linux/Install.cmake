# How Tinsu installs on Linux: the binary, its resources, the desktop entry, the icon in the usual hicolor
# sizes and the AppStream metadata, laid out under the install prefix as the desktop expects:
#   bin/tinsu                                    finds share/tinsu/resources beside it (../share/tinsu)
#   libexec/tinsu/tinsu-fetch                    its download helper (found as ../libexec/tinsu from bin/)
#   share/tinsu/resources/...
#   share/applications/tinsu.desktop
#   share/icons/hicolor/{16x16..256x256}/apps/tinsu.png, share/icons/hicolor/scalable/apps/tinsu.svg
#   share/metainfo/io.github.tinsu.Tinsu.metainfo.xml
# and, through CPack, a Debian package of the same (`./build.sh package`).
include(GNUInstallDirs)

set(TINSU_LINUX ${CMAKE_SOURCE_DIR}/packaging/linux)
set(TINSU_ICON_SVG ${CMAKE_SOURCE_DIR}/resources/icon/tinsu.svg)
# No 512 px PNG (33 KB): a desktop that wants the icon that large draws the scalable SVG beside them.
set(TINSU_ICON_SIZES 16 24 32 48 64 128 256)

# The PNG icons are drawn from the SVG at build time, by the same rasteriser the game uses.
add_executable(tinsu_svgcheck tools/svgcheck.c)
target_link_libraries(tinsu_svgcheck PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_LATE)
set(TINSU_ICON_PNGS)
foreach(size ${TINSU_ICON_SIZES})
  set(dir ${CMAKE_BINARY_DIR}/icons/${size})
  add_custom_command(OUTPUT ${dir}/icon_tinsu.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND $<TARGET_FILE:tinsu_svgcheck> ${dir} ${size} ${size} ${TINSU_ICON_SVG}
    DEPENDS tinsu_svgcheck ${TINSU_ICON_SVG} VERBATIM)
  list(APPEND TINSU_ICON_PNGS ${dir}/icon_tinsu.png)
  install(FILES ${dir}/icon_tinsu.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME tinsu.png)
endforeach()
add_custom_target(tinsu_icons ALL DEPENDS ${TINSU_ICON_PNGS})

install(TARGETS tinsu RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The download helper, where the game looks for it: ../libexec/tinsu from bin/.
install(TARGETS tinsu-fetch RUNTIME DESTINATION libexec/tinsu)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tinsu/resources
        PATTERN "demo" EXCLUDE)
install(FILES ${TINSU_LINUX}/tinsu.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TINSU_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${TINSU_LINUX}/io.github.tinsu.Tinsu.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The Debian package: the run-time libraries the binary links (dpkg-shlibdeps finds SDL2's and
# SDL2_ttf's packages), those it opens later and the font packages (below), nothing of the build.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tinsu)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR "Tinsu")
set(CPACK_PACKAGE_CONTACT "Tinsu developers <tinsu@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture memory game for small children")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "picture memory game for small children
 A child picks a picture category (animals, shapes, vehicles or food) and turns
 face-down cards two at a time to find the pairs, on boards of three to ten
 pairs with a gentle countdown. Plays with mouse, touch or keyboard.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opened while the game runs rather than linked (engine/assets/SharedLibrary), so dpkg-shlibdeps cannot
# see them: the Vorbis decoder, the picture decoders and the HTTP client.
set(TINSU_LATE_LIBRARY_PACKAGES "libvorbisfile3 (>= 1.3.5)" "libsdl2-image-2.0-0 (>= 2.6.0)" "libcurl4 (>= 7.85.0)")
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS ${CPACK_DEBIAN_PACKAGE_DEPENDS} ${TINSU_LATE_LIBRARY_PACKAGES})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The fonts are Debian's, not copies of our own: the game finds them where these packages install them
# (engine/render/FontSet).
set(TINSU_FONT_PACKAGES "fonts-noto-core" "fonts-wqy-microhei")
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS ${CPACK_DEBIAN_PACKAGE_DEPENDS} ${TINSU_FONT_PACKAGES})
# A release binary's packed relative relocations (CMakeLists.txt) need the loader of glibc 2.36, which
# dpkg-shlibdeps does not see: it reads symbol versions only.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libc6 (>= 2.36)")
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
