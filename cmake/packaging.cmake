# SPDX-License-Identifier: GPL-3.0-or-later
# What the Debian packages (debian/) install. zorvik: the program in /usr/bin and its sound modules
# (opened at the first sound, and at the first file libsndfile does not read) in
# /usr/lib/<architecture>/zorvik, the template program folder in /usr/share/zorvik (each user's own
# folder is made from it on the first start), the menu entry with its icons, the AppStream
# metainfo, the manual pages, the user unit for the bells and the guide for school staff. It holds
# nothing of a user's: removing it leaves every program folder alone. zorvik-school-server: the
# greeting service with its system unit, the nginx site, its setup script and the folder check.
include(GNUInstallDirs)
# Where the package installs the program. The program is installed by its package only: the sound
# module's folder there is built into the program. The module's is Debian's folder for a package's
# private libraries of this architecture, which needs no ldconfig.
set(ZORVIK_PACKAGE_PREFIX /usr)
set(ZORVIK_MODULE_DIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/zorvik)
set(ZORVIK_LINUX ${CMAKE_SOURCE_DIR}/assets/linux)
set(ZORVIK_ICON_SIZES 16 22 24 32 48 64 128 256)
# The greeting service's program, private to its package.
set(ZORVIK_GREETING_DIR lib/zorvik-school-server)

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
add_custom_target(package_files ALL DEPENDS ${icon_files})

# The manual pages and the metainfo name the version and the date of debian/changelog.
set(ZORVIK_MAN_PAGES zorvik.1 ru/zorvik.1 zorvik-folder-check.1 zorvik-school-setup.8)
foreach(page ${ZORVIK_MAN_PAGES})
  configure_file(${CMAKE_SOURCE_DIR}/man/${page}.in ${CMAKE_BINARY_DIR}/man/${page} @ONLY)
endforeach()
configure_file(${ZORVIK_LINUX}/org.zorvik.zorvik.metainfo.xml.in ${CMAKE_BINARY_DIR}/org.zorvik.zorvik.metainfo.xml @ONLY)
# The packaged unit starts the packaged program; setup's copy starts the one it installs.
file(READ ${CMAKE_SOURCE_DIR}/deploy/systemd/zorvik-greeting.service greeting_unit)
string(REPLACE /usr/local/lib/zorvik/school_server ${ZORVIK_PACKAGE_PREFIX}/${ZORVIK_GREETING_DIR}/school_server
       greeting_unit "${greeting_unit}")
file(WRITE ${CMAKE_BINARY_DIR}/zorvik-greeting.service "${greeting_unit}")

install(TARGETS zorvik RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS zorvik_sound zorvik_sound_decoder LIBRARY DESTINATION ${ZORVIK_MODULE_DIR})
set_source_files_properties(src/ui/sound_module.cpp PROPERTIES
  COMPILE_DEFINITIONS ZORVIK_INSTALLED_MODULE_FOLDER="${ZORVIK_PACKAGE_PREFIX}/${ZORVIK_MODULE_DIR}")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/folder/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zorvik)
install(FILES ${ZORVIK_FOLDER}/data.000 DESTINATION ${CMAKE_INSTALL_DATADIR}/zorvik)
install(FILES ${ZORVIK_LINUX}/org.zorvik.zorvik.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/org.zorvik.zorvik.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ZORVIK_LINUX}/zorvik.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size ${ZORVIK_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME zorvik.png)
endforeach()
foreach(page ${ZORVIK_MAN_PAGES})
  get_filename_component(language_dir ${page} DIRECTORY)
  string(REGEX REPLACE ".*\\." "man" section_dir ${page})
  install(FILES ${CMAKE_BINARY_DIR}/man/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/${language_dir}/${section_dir})
endforeach()
install(FILES ${ZORVIK_LINUX}/zorvik-bells.service DESTINATION lib/systemd/user)
install(FILES ${CMAKE_SOURCE_DIR}/docs/guide.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

install(TARGETS school_server RUNTIME DESTINATION ${ZORVIK_GREETING_DIR})
install(PROGRAMS $<TARGET_FILE:folder_check> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME zorvik-folder-check)
install(PROGRAMS ${CMAKE_SOURCE_DIR}/deploy/nginx/setup DESTINATION ${CMAKE_INSTALL_SBINDIR} RENAME zorvik-school-setup)
install(FILES ${CMAKE_SOURCE_DIR}/deploy/nginx/zorvik-school.conf DESTINATION ${CMAKE_INSTALL_DATADIR}/zorvik-school-server)
# Debian 12 keeps system units in /lib, where the tools that enable them look.
install(FILES ${CMAKE_BINARY_DIR}/zorvik-greeting.service DESTINATION /lib/systemd/system)
install(FILES ${CMAKE_SOURCE_DIR}/docs/school-server.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zorvik-school-server)
