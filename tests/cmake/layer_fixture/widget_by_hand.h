#pragma once

// A widget declared by hand, as a source might to call into Qt's widgets module without its headers, which no header
// check sees: the build cases that define FIXTURE_WIDGET_BY_HAND call it.
class QWidget
{
public:
    void show();
};
