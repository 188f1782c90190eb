# SPDX-License-Identifier: GPL-3.0-or-later
# Copies every file of SOURCE into TARGET that TARGET does not have yet, so that a rebuild never
# replaces a scheme or a list the user has edited in the program folder.
file(GLOB_RECURSE files RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(f IN LISTS files)
  if(NOT EXISTS "${TARGET}/${f}")
    get_filename_component(dir "${TARGET}/${f}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    file(COPY_FILE "${SOURCE}/${f}" "${TARGET}/${f}")
  endif()
endforeach()
