# Desktop integration helpers, used at install time (from install(CODE)) and
# by the table test tests/install/desktop_quote_test.cmake.
#
# px_desktop_exec(<out> <path>): a program path as the first word of an Exec
#   value of a desktop entry or a thumbnailer entry. In double quotes when it
#   holds a reserved character (blank, tab, " ' \ > < ~ | & ; $ * ? # ( ) `),
#   with " ` $ \ escaped by a backslash inside the quotes; then the key-file
#   escape (every \ doubled, a tab as \t) and every % written %%. Both GLib's
#   road (split with g_shell_parse_argv, then %-codes replaced per word) and
#   Thunar's thumbnail service (codes replaced by shell-quoted values, then
#   split) give the path back as one word.
# px_desktop_tryexec(<out> <path>): the path for TryExec: the key-file escape only.
# A path holding a line break is refused (FATAL_ERROR).

function(_px_desktop_refuse_breaks path)
  if(path MATCHES "[\r\n]")
    message(FATAL_ERROR "The install path \"${path}\" holds a line break; a desktop entry cannot name it.")
  endif()
endfunction()

function(_px_desktop_keyfile out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\t" "\\t" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(px_desktop_exec out path)
  _px_desktop_refuse_breaks("${path}")
  set(value "${path}")
  set(reserved FALSE)
  foreach(c " " "\t" "\"" "'" "\\" ">" "<" "~" "|" "&" ";" "$" "*" "?" "#" "(" ")" "`")
    string(FIND "${value}" "${c}" at)
    if(NOT at EQUAL -1)
      set(reserved TRUE)
    endif()
  endforeach()
  if(reserved)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REPLACE "`" "\\`" value "${value}")
    string(REPLACE "$" "\\$" value "${value}")
    set(value "\"${value}\"")
  endif()
  _px_desktop_keyfile(value "${value}")
  string(REPLACE "%" "%%" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(px_desktop_tryexec out path)
  _px_desktop_refuse_breaks("${path}")
  _px_desktop_keyfile(value "${path}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# px_desktop_install_entry(<template> <staging folder> <destination> <bindir>):
# at install time, the entry `template` (a configure_file template using
# @PX_EXEC_PICTARO15@, @PX_TRYEXEC_PICTARO15@, @PX_EXEC_THUMBNAILER@,
# @PX_TRYEXEC_THUMBNAILER@) made for the prefix in force and installed into
# <prefix>/<destination> (under DESTDIR, listed in the install manifest).
function(px_desktop_install_entry template staging destination bindir)
  if(IS_ABSOLUTE "${bindir}")
    set(bin "${bindir}")
  else()
    set(bin "${CMAKE_INSTALL_PREFIX}/${bindir}")
  endif()
  px_desktop_exec(PX_EXEC_PICTARO15 "${bin}/Pictaro15")
  px_desktop_tryexec(PX_TRYEXEC_PICTARO15 "${bin}/Pictaro15")
  px_desktop_exec(PX_EXEC_THUMBNAILER "${bin}/thumbpx15shthb")
  px_desktop_tryexec(PX_TRYEXEC_THUMBNAILER "${bin}/thumbpx15shthb")
  get_filename_component(name "${template}" NAME)
  string(REGEX REPLACE "\\.in$" "" name "${name}")
  configure_file("${template}" "${staging}/${name}" @ONLY NEWLINE_STYLE UNIX)
  if(IS_ABSOLUTE "${destination}")
    set(dest "${destination}")
  else()
    set(dest "${CMAKE_INSTALL_PREFIX}/${destination}")
  endif()
  file(INSTALL DESTINATION "${dest}" TYPE FILE FILES "${staging}/${name}")
  # file(INSTALL) lists the file in the manifest of the calling scope: pass it on.
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()

# px_desktop_run_tool(<tool> <args>...): runs a cache tool; a tool that is not
# found is a one-line note, one that fails stops with its message.
function(px_desktop_run_tool tool)
  find_program(_px_tool_${tool} NAMES ${tool})
  if(NOT _px_tool_${tool})
    message(STATUS "Note: ${tool} not found; the desktop's cache for it is not updated")
    return()
  endif()
  execute_process(COMMAND "${_px_tool_${tool}}" ${ARGN} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${tool} ${ARGN} failed (${rc}): ${err}${out}")
  endif()
endfunction()

# px_desktop_update_caches(<datadir> [MIME] [APPLICATIONS] [ICONS]): the
# desktop's caches under the data folder <datadir> (absolute, without DESTDIR).
function(px_desktop_update_caches datadir)
  cmake_parse_arguments(U "MIME;APPLICATIONS;ICONS" "" "" ${ARGN})
  if(U_MIME AND IS_DIRECTORY "${datadir}/mime")
    px_desktop_run_tool(update-mime-database "${datadir}/mime")
  endif()
  if(U_APPLICATIONS AND IS_DIRECTORY "${datadir}/applications")
    px_desktop_run_tool(update-desktop-database "${datadir}/applications")
  endif()
  if(U_ICONS AND EXISTS "${datadir}/icons/hicolor/icon-theme.cache")
    px_desktop_run_tool(gtk-update-icon-cache -q -t -f "${datadir}/icons/hicolor")
  endif()
endfunction()
