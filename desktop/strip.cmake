# SPDX-FileCopyrightText: 2026 The abstand developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by CPack on the package's tree before it packs it: strips the executable
# as Debian's own packages are stripped, of its symbols and also of the
# compiler's notes in the sections .comment and .note, which CPack's plain
# strip keeps. CPACK_ABSTAND_STRIP is the build's strip, a cross build's own.
file(GLOB executables "${CPACK_TEMPORARY_DIRECTORY}/usr/bin/*")
foreach(executable IN LISTS executables)
  execute_process(COMMAND "${CPACK_ABSTAND_STRIP}" --remove-section=.comment --remove-section=.note "${executable}"
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
