#include "PopupMenus.h"

#include <QAction>

namespace tessel {

namespace {

struct Entry {
    const char* name;
    int number; // 0 for a separator
};

QMenu* buildMenu(QWidget* window, const char* name, const char* caption,
                 std::initializer_list<Entry> entries) {
    auto* menu = new QMenu(QString::fromLatin1(caption), window);
    menu->setObjectName(QLatin1String(name));
    for (const Entry& e : entries) {
        QAction* action =
            e.number ? menu->addAction(QString::number(e.number)) : menu->addSeparator();
        action->setObjectName(QLatin1String(e.name));
    }
    return menu;
}

} // namespace

QMenu* BuildGroupMenu(QWidget* window) {
    return buildMenu(window, "mnugroup", "Group",
                     {{"mnureng", 111},
                      {"mnudelg", 112},
                      {"mungstep", 0},
                      {"mnunewrg", 113},
                      {"mnuchgrg", 114},
                      {"mungstep9", 0},
                      {"mnunewg", 115},
                      {"mungstep2", 0},
                      {"mnuadditem", 116},
                      {"mungstep4", 0},
                      {"mnufav", 117},
                      {"mungstep10", 0},
                      {"mnurefresh", 118}});
}

} // namespace tessel
