# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Precompiled headers. Most of each compile here is Qt's and GoogleTest's headers parsed once
# more; instead, each set below is parsed once a build, and every target of its kind reuses it.
# A target gets the set of what it links, so no file sees a class its layer may not use: code
# that links Qt Gui alone gets the gui set, code that links Qt Widgets the widgets set, and test
# programs the same with GoogleTest. The sets hold only headers that read no macro differing
# between targets (QtTest reads the test's own folders, so it stays out of them).
#
# A build configured with CMAKE_DISABLE_PRECOMPILE_HEADERS=ON compiles every file on its own
# includes alone: scripts/fuzz.sh builds that way, so a missing include still breaks a build.

set(pelmora_precompiled_gui
  <algorithm> <array> <functional> <memory> <optional> <utility> <vector>
  <QByteArray> <QColor> <QCoreApplication> <QDir> <QEvent> <QFile> <QFileInfo> <QGuiApplication>
  <QImage> <QList> <QObject> <QPainter> <QPoint> <QPointer> <QRect> <QString> <QStringList>
  <QtEndian>)
set(pelmora_precompiled_widgets ${pelmora_precompiled_gui}
  <QAccessible> <QAccessibleWidget> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QFrame>
  <QGroupBox> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget> <QMainWindow> <QMenu>
  <QMouseEvent> <QPushButton> <QRadioButton> <QScrollArea> <QTabWidget> <QWidget>)

# One object library a set compiles the header; the targets of the set reuse it.
set(pelmora_precompiled_source ${CMAKE_BINARY_DIR}/precompiled/empty.cpp)
file(WRITE ${pelmora_precompiled_source} "")
function(pelmora_precompiled_target kind links headers)
  add_library(pelmora_precompiled_${kind} OBJECT ${pelmora_precompiled_source})
  target_link_libraries(pelmora_precompiled_${kind} PRIVATE ${links})
  target_precompile_headers(pelmora_precompiled_${kind} PRIVATE ${headers})
  set_target_properties(pelmora_precompiled_${kind} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
endfunction()

# pelmora_linked_libraries(<target> <out>): every library the target links, directly or through
# the libraries it links, as far as their names are known.
function(pelmora_linked_libraries target out)
  set(seen)
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending item)
    if(NOT TARGET ${item} OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(imported ${item} IMPORTED)
    get_target_property(type ${item} TYPE)
    set(links)
    if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${item} LINK_LIBRARIES)
    endif()
    get_target_property(interface ${item} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links interface)
      # $<LINK_ONLY:name> is a library all the same.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link AND NOT link MATCHES "^\\$<" AND NOT link MATCHES "-NOTFOUND$")
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(pelmora_targets_in dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    pelmora_targets_in(${subdir} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# pelmora_precompile_headers(): gives every C++ target of the tree its set. Called once, after
# every target is defined.
function(pelmora_precompile_headers)
  if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
    return()
  endif()
  pelmora_targets_in(${CMAKE_SOURCE_DIR} targets)
  set(made)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(NOT sources)
      continue()
    endif()
    pelmora_linked_libraries(${target} linked)
    if("Qt6::Widgets" IN_LIST linked)
      set(kind widgets)
    elseif("Qt6::Gui" IN_LIST linked)
      set(kind gui)
    else()
      continue()
    endif()
    if(kind STREQUAL "widgets")
      set(links Qt6::Widgets)
    else()
      set(links Qt6::Gui)
    endif()
    set(headers ${pelmora_precompiled_${kind}})
    if("GTest::gtest" IN_LIST linked OR "GTest::GTest" IN_LIST linked)
      set(kind tests_${kind})
      list(APPEND links GTest::gtest)
      list(APPEND headers <gtest/gtest.h>)
    endif()
    if(NOT kind IN_LIST made)
      pelmora_precompiled_target(${kind} "${links}" "${headers}")
      list(APPEND made ${kind})
    endif()
    target_precompile_headers(${target} REUSE_FROM pelmora_precompiled_${kind})
  endforeach()
endfunction()
