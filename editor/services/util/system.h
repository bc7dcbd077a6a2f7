#pragma once

#include <QString>

class QKeyEvent;

// The machine and its desktop.
namespace util {

/// The hardware address of the first running network interface that is no loop-back; empty without one.
QString getLocalMachineMacAddress();
/// The primary screen's size in device pixels, as in "2880X1800"; empty without a screen.
QString getPrimaryScreenScale();

/// Delete or Backspace, without modifiers.
bool isDeleteKey(const QKeyEvent& event);

/// Opens the file's folder in the file manager.
void showFileInFolder(const QString& path);

} // namespace util
