# The Windows installer, Korvello-VERSION-x64.msi, made on Linux with wixl
# (msitools) from korvello.wxs and the Windows build's stripped install:
# Korvello.exe, Korvello.htm, the language libraries with their pages, and
# LICENSE.txt.
#
# Included by the Windows build, this file gives korvello_msi(TARGET VERSION
# OUTPUT), a target that writes the installer of VERSION to OUTPUT. Run with
#   cmake -DBUILD_DIR=DIR -DVERSION=V -DOUTPUT=FILE -P msi.cmake
# it makes the installer from the build in DIR.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(KORVELLO_MSI_SCRIPT ${CMAKE_CURRENT_LIST_FILE})
  function(korvello_msi target version output)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DVERSION=${version}
              -DOUTPUT=${output} -P ${KORVELLO_MSI_SCRIPT}
      DEPENDS korvello korvello_help_page ${KORVELLO_LANGUAGE_LIBRARIES}
              ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Korvello.htm
              ${KORVELLO_MSI_SCRIPT}
              ${PROJECT_SOURCE_DIR}/packaging/korvello.wxs ${PROJECT_SOURCE_DIR}/LICENSE
              ${PROJECT_SOURCE_DIR}/ui/icons/korvello.ico
      COMMENT "Making the installer ${output}"
      VERBATIM)
    add_custom_target(${target} DEPENDS ${output})
  endfunction()
  return()
endif()

cmake_minimum_required(VERSION 3.25)
find_program(wixl wixl)
if(NOT wixl)
  message(FATAL_ERROR "wixl is missing: install it with "
                      "KORVELLO_WINDOWS=1 scripts/deps.sh (Debian's wixl, msitools)")
endif()
get_filename_component(source_dir ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
get_filename_component(output_dir ${OUTPUT} DIRECTORY)

# The files as an install lays them out, stripped, in a folder of their own.
set(files ${output_dir}/msi-files-${VERSION})
file(REMOVE_RECURSE ${files})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${files} --strip
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

# The version's product code, the same in every build of that version: made
# from the version within the upgrade code's name space.
file(STRINGS ${source_dir}/packaging/korvello.wxs upgrade_line REGEX "UpgradeCode=\"")
string(REGEX REPLACE ".*UpgradeCode=\"([-0-9A-F]+)\".*" "\\1" upgrade_code "${upgrade_line}")
string(UUID product_code NAMESPACE ${upgrade_code} NAME ${VERSION} TYPE SHA1 UPPER)

# The first version that Windows Installer, which compares the first three
# numbers only, counts as later: the third number up by one, or the second
# (the third at its highest, 65535), or the first (the second at 255 too).
string(REPLACE "." ";" fields "${VERSION}.0.0.0")
list(GET fields 0 major)
list(GET fields 1 minor)
list(GET fields 2 build)
if(build LESS 65535)
  math(EXPR build "${build} + 1")
elseif(minor LESS 255)
  math(EXPR minor "${minor} + 1")
  set(build 0)
else()
  math(EXPR major "${major} + 1")
  set(minor 0)
  set(build 0)
endif()
set(next_release ${major}.${minor}.${build})

# wixl takes no absolute source paths: they are given from the output folder.
file(RELATIVE_PATH files_from_output ${output_dir} ${files})
file(RELATIVE_PATH icon_from_output ${output_dir} ${source_dir}/ui/icons/korvello.ico)
execute_process(
  COMMAND ${wixl} -a x64 -D Version=${VERSION} -D NextRelease=${next_release}
          -D ProductCode=${product_code}
          -D SourceDir=${files_from_output}
          -D Icon=${icon_from_output} -o ${OUTPUT} ${source_dir}/packaging/korvello.wxs
  WORKING_DIRECTORY ${output_dir}
  COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${files})
