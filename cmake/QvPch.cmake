# qv_precompile_headers(<target> <set>)
# Precompiles the heavy system headers most sources of <target> include (Qt, protobuf, the
# standard library, GoogleTest). Sets, each adding to the one before:
#   core     Qt Core/Network and the standard library    (core)
#   protobuf the protobuf runtime and the standard library (the message catalogue)
#   proto    core + the protobuf runtime                 (net, data, models, backend)
#   widgets  + Qt Widgets/Gui                            (ui, the screens, app)
#   test     core set + protobuf + GoogleTest + Qt Test  (headless test programs)
#   test_widgets  test + widgets                         (widget test programs)
# Only system headers by their include name go in (never a project path), so that the
# precompiled header is the same in every clone and the compiler cache can share it.
# Off by default: measured with GCC 12 on this tree (Debug, -g), a precompiled header of these
# sets is 175-300 MB, and loading it costs about as much as parsing the headers it holds (per
# source: core 8.3 -> 7.0 s CPU, data 9.9 -> 10.5, ui 10.4 -> 8.5, net tests 16.7 -> 19.0, widget
# tests 16.0 -> 16.2), while each one costs 20-33 s CPU to make. QV_PCH=ON turns it on to measure
# again (another compiler, a smaller set, a release build); the compiler cache serves it to every
# clone like any other object.
option(QV_PCH "Precompile the heavy system headers of each library and test program" OFF)

set(QV_PCH_CORE
  <algorithm> <atomic> <functional> <map> <memory> <optional> <set> <string> <unordered_map>
  <utility> <vector>
  <QtCore/QByteArray> <QtCore/QDateTime> <QtCore/QDebug> <QtCore/QDir> <QtCore/QFile>
  <QtCore/QHash> <QtCore/QJsonArray> <QtCore/QJsonDocument> <QtCore/QJsonObject> <QtCore/QList>
  <QtCore/QMap> <QtCore/QMutex> <QtCore/QObject> <QtCore/QPointer> <QtCore/QRegularExpression>
  <QtCore/QSet> <QtCore/QSharedPointer> <QtCore/QString> <QtCore/QStringList> <QtCore/QTimer>
  <QtCore/QUrl> <QtCore/QVariant> <QtNetwork/QNetworkReply> <QtNetwork/QTcpSocket>)
set(QV_PCH_PROTO
  <google/protobuf/message.h> <google/protobuf/generated_message_reflection.h>
  <google/protobuf/repeated_field.h> <google/protobuf/io/coded_stream.h>)
set(QV_PCH_WIDGETS
  <QtGui/QColor> <QtGui/QFont> <QtGui/QPainter> <QtGui/QPixmap> <QtWidgets/QApplication>
  <QtWidgets/QHBoxLayout> <QtWidgets/QLabel> <QtWidgets/QPushButton> <QtWidgets/QVBoxLayout>
  <QtWidgets/QWidget>)
set(QV_PCH_TEST <gtest/gtest.h> <gmock/gmock.h> <QtTest/QSignalSpy> <QtTest/QTest>)

function(qv_precompile_headers target set)
  if(NOT QV_PCH)
    return()
  endif()
  if(set STREQUAL "core")
    set(headers ${QV_PCH_CORE})
  elseif(set STREQUAL "protobuf")
    set(headers <algorithm> <memory> <string> <vector> ${QV_PCH_PROTO})
  elseif(set STREQUAL "proto")
    set(headers ${QV_PCH_CORE} ${QV_PCH_PROTO})
  elseif(set STREQUAL "widgets")
    set(headers ${QV_PCH_CORE} ${QV_PCH_PROTO} ${QV_PCH_WIDGETS})
  elseif(set STREQUAL "test")
    set(headers ${QV_PCH_CORE} ${QV_PCH_PROTO} ${QV_PCH_TEST})
  elseif(set STREQUAL "test_widgets")
    set(headers ${QV_PCH_CORE} ${QV_PCH_PROTO} ${QV_PCH_WIDGETS} ${QV_PCH_TEST})
  else()
    message(FATAL_ERROR "qv_precompile_headers: unknown set '${set}'")
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# The same for a target whose sources are <srcs>, when it has enough of them to gain: the
# precompiled header costs about as much as one source.
function(qv_precompile_headers_if_worth_it target set srcs)
  if(NOT set)
    return()
  endif()
  set(cpp ${srcs})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  list(LENGTH cpp n)
  if(n GREATER_EQUAL 4)
    qv_precompile_headers(${target} ${set})
  endif()
endfunction()
