/*
 * Supplies the empty default page, whose setters ignore what they are given.
 */
#include "editor/properties/settings_list_page.h"

SettingsListPage::SettingsListPage(QWidget* parent)
    : QWidget(parent)
{}

void SettingsListPage::setLayer(Layer*) {}

void SettingsListPage::setElements(const QList<Element*>&) {}
