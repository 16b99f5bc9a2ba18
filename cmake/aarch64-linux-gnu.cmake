# SPDX-FileCopyrightText: 2026 The abstand developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-build for 64-bit ARM Linux with Debian's cross compiler and the arm64
# multi-arch libraries (dpkg --add-architecture arm64). Qt's code generators
# (moc, uic, rcc) stay the host's; the tests run under qemu-user.
#
#     cmake -S . -B build-arm64 -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
#         -DQt6_DIR=/usr/lib/aarch64-linux-gnu/cmake/Qt6
#
# scripts/cross-test does this and more.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# Libraries and CMake packages from /usr/lib/aarch64-linux-gnu.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# Programs are the host's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(QT_HOST_PATH /usr)
# CTest starts every test executable through qemu-user; the aarch64 loader and
# libraries are where it looks for them.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
