# The Debian package (cpack -G DEB): the program in /usr/bin and its sound modules (opened at the
# first sound, and at the first file libsndfile does not read) in /usr/lib/<architecture>/zorvik,
# the template program folder in /usr/share/zorvik (each user's own folder is made from it on the
# first start), the menu entry
# with its icons, the AppStream metainfo, the manual page and the guide for school staff. The
# package holds nothing of a user's: removing it leaves every program folder alone.
include(GNUInstallDirs)
# Where the package installs the program. The program is installed by its package only: the sound
# module's folder there is built into the program. The module's is Debian's folder for a package's
# private libraries of this architecture, which needs no ldconfig.
set(ZORVIK_PACKAGE_PREFIX /usr)
set(ZORVIK_MODULE_DIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/zorvik)
set(ZORVIK_LINUX ${CMAKE_SOURCE_DIR}/assets/linux)
set(ZORVIK_ICON_SIZES 16 22 24 32 48 64 128 256)

add_executable(make_icons tools/make_icons/main.cpp)
target_link_libraries(make_icons PRIVATE zorvik_app)
set(icon_files)
foreach(size ${ZORVIK_ICON_SIZES})
  list(APPEND icon_files ${CMAKE_BINARY_DIR}/icons/${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
  COMMAND make_icons ${CMAKE_BINARY_DIR}/icons ${ZORVIK_ICON_SIZES}
  DEPENDS make_icons
  COMMENT "Drawing the menu entry's icons")
# Debian keeps manual pages and changelogs compressed, without a time stamp.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/zorvik.1.gz ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND gzip -9nc ${ZORVIK_LINUX}/zorvik.1 > ${CMAKE_BINARY_DIR}/zorvik.1.gz
  COMMAND gzip -9nc ${ZORVIK_LINUX}/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
  DEPENDS ${ZORVIK_LINUX}/zorvik.1 ${ZORVIK_LINUX}/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(package_files ALL DEPENDS ${icon_files} ${CMAKE_BINARY_DIR}/zorvik.1.gz ${CMAKE_BINARY_DIR}/changelog.gz)

install(TARGETS zorvik RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS zorvik_sound zorvik_sound_decoder LIBRARY DESTINATION ${ZORVIK_MODULE_DIR})
set_source_files_properties(src/ui/sound_module.cpp PROPERTIES
  COMPILE_DEFINITIONS ZORVIK_INSTALLED_MODULE_FOLDER="${ZORVIK_PACKAGE_PREFIX}/${ZORVIK_MODULE_DIR}")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/folder/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zorvik)
install(FILES ${ZORVIK_FOLDER}/data.000 DESTINATION ${CMAKE_INSTALL_DATADIR}/zorvik)
install(FILES ${ZORVIK_LINUX}/org.zorvik.Zorvik.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZORVIK_LINUX}/org.zorvik.Zorvik.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ZORVIK_LINUX}/zorvik.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size ${ZORVIK_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME zorvik.png)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/zorvik.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${ZORVIK_LINUX}/zorvik-bells.service DESTINATION lib/systemd/user)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz ${ZORVIK_LINUX}/copyright ${CMAKE_SOURCE_DIR}/docs/guide.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zorvik)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zorvik developers <zorvik@zorvik.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "school bells, timetable and menu on the desktop")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Zorvik shows in a thin strip at the bottom of the screen which lesson runs
and how long is left, announces lesson start, break and end of lessons with
a voice or a bell, plays music in breaks, and shows the school server's
timetable, menu and free rooms.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${ZORVIK_PACKAGE_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so shlibdeps cannot see them: GStreamer's decoders of what libsndfile does
# not read, and libcurl (opened at the first download). The modules' own libraries (libpulse,
# libsndfile, Qt Multimedia) are found by shlibdeps, which reads every shared object of the package.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
