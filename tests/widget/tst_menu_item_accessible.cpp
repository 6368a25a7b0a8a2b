// The program's menu items as a screen reader is told of them: an option
// is a check box, whose state the accessibility bus carries on and off
// alike (a menu item's "can be checked" it drops), and an item shared by
// the tray's menu and the window's belongs to the menu that shows it.
#include "controls/AccessibleRoles.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QMenu>
#include <QTest>

// Each test builds its own menus, so the only shared setup is in initTestCase.
class TestMenuItemAccessible : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void itemTellsWhetherItCanBeChecked_data();
    void itemTellsWhetherItCanBeChecked();
    void itemIsNamedAsTheMenuShowsIt_data();
    void itemIsNamedAsTheMenuShowsIt();
    void sharedItemBelongsToTheMenuShowingIt();
    void submenuItemHasTheSubmenuAsItsChild();
};

namespace {

// The menu's accessible children follow the order in which its actions were added; null when the
// menu has no interface.
QAccessibleInterface* Item(QMenu& menu, int index)
{
    QAccessibleInterface* menuInterface = QAccessible::queryAccessibleInterface(&menu);
    return menuInterface ? menuInterface->child(index) : nullptr;
}

}  // namespace

void TestMenuItemAccessible::initTestCase()
{
    // Runs once before any test function, so every interface queried afterwards is made with it in
    // place.
    InstallAccessibleRoles();
}

void TestMenuItemAccessible::itemTellsWhetherItCanBeChecked_data()
{
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("checked");
    QTest::newRow("an option that is off") << true << false;
    QTest::newRow("an option that is on") << true << true;
    QTest::newRow("a command") << false << false;
}

void TestMenuItemAccessible::itemTellsWhetherItCanBeChecked()
{
    QFETCH(bool, checkable);
    QFETCH(bool, checked);
    QMenu menu;
    menu.addAction(QStringLiteral("&Start"));
    // The option sits at index 1, behind a plain command at index 0.
    QAction* option = menu.addAction(QStringLiteral("Desktop notifications"));
    option->setCheckable(checkable);
    option->setChecked(checked);

    QAccessibleInterface* item = Item(menu, 1);
    QVERIFY(item);
    QCOMPARE(item->object(), option);
    // A checkable item reports itself as a check box; any other stays a menu item.
    QCOMPARE(item->role(), checkable ? QAccessible::CheckBox : QAccessible::MenuItem);
    QCOMPARE(QAccessible::queryAccessibleInterface(&menu)->indexOfChild(item), 1);
    QCOMPARE(item->parent()->object(), &menu);
    QCOMPARE(bool(item->state().checkable), checkable);
    QCOMPARE(bool(item->state().checked), checked);

    // Toggled while the menu lives (from the tray, say): told as it is now.
    if (checkable) {
        // Toggled after the interface was made: its state is read from the action at each query.
        option->setChecked(!checked);
        QCOMPARE(bool(item->state().checked), !checked);
        QVERIFY(item->state().checkable);
    }
    QVERIFY(!Item(menu, 0)->state().checkable);
    QCOMPARE(Item(menu, 0)->role(), QAccessible::MenuItem);
}

void TestMenuItemAccessible::itemIsNamedAsTheMenuShowsIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accelerator");
    // A single & marks the next letter as the mnemonic, reported as Alt plus that letter in its
    // own case ("Sho&w" gives Alt+w); && shows one literal ampersand.
    QTest::newRow("a letter") << "Sho&w new mails" << "Show new mails" << "Alt+w";
    QTest::newRow("an ampersand shown") << "Fish && Chips" << "Fish & Chips" << "";
    QTest::newRow("both") << "Fish && &Chips" << "Fish & Chips" << "Alt+C";
    QTest::newRow("none") << "30 minutes" << "30 minutes" << "";
}

void TestMenuItemAccessible::itemIsNamedAsTheMenuShowsIt()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, accelerator);
    QMenu menu;
    QAction* action = menu.addAction(text);
    // Checkable, so the press below also turns it on.
    action->setCheckable(true);

    QAccessibleInterface* item = Item(menu, 0);
    QVERIFY(item);
    QCOMPARE(item->text(QAccessible::Name), name);
    QCOMPARE(item->text(QAccessible::Accelerator), accelerator);
    QAccessibleActionInterface* actions = item->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    int triggered = 0;
    connect(action, &QAction::triggered, this, [&] { ++triggered; });
    // A press triggers the action exactly once.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(triggered, 1);
    QVERIFY(action->isChecked());
}

void TestMenuItemAccessible::sharedItemBelongsToTheMenuShowingIt()
{
    // One action in both menus: index 1 in the tray's, index 2 in the window's.
    QAction shared(QStringLiteral("Tell me about each mail once"));
    shared.setCheckable(true);
    QMenu tray;
    tray.addAction(QStringLiteral("&Open"));
    tray.addAction(&shared);
    QMenu window;
    window.addAction(QStringLiteral("Mi&nimize"));
    window.addAction(QStringLiteral("&Close"));
    window.addAction(&shared);
    // Asked for first through the tray's menu, as a panel's reading of it
    // would.
    QAccessibleInterface* item = Item(tray, 1);
    QVERIFY(item);

    window.popup(QPoint(100, 100));
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Once the window's menu is showing, the same interface answers for the item there, with that
    // menu as its parent.
    QCOMPARE(Item(window, 2), item);
    QCOMPARE(item->parent()->object(), &window);
    QCOMPARE(item->parent()->indexOfChild(item), 2);
    // The rect is in global coordinates: the action's geometry in the menu, moved by the menu's
    // global origin.
    QCOMPARE(item->rect(), window.actionGeometry(&shared).translated(window.mapToGlobal(QPoint(0, 0))));
    QVERIFY(!item->state().invisible);
    // The menu's active action is the one reported as focused.
    window.setActiveAction(&shared);
    QVERIFY(item->state().focused);
}

void TestMenuItemAccessible::submenuItemHasTheSubmenuAsItsChild()
{
    QMenu menu;
    QMenu pause(QStringLiteral("&Pause notifications"));
    pause.addAction(QStringLiteral("30 minutes"));
    menu.addMenu(&pause);

    QAccessibleInterface* item = Item(menu, 0);
    QVERIFY(item);
    QCOMPARE(item->text(QAccessible::Name), QStringLiteral("Pause notifications"));
    // The submenu item has one child, the submenu itself, and each side points at the other.
    QCOMPARE(item->childCount(), 1);
    QCOMPARE(item->child(0)->object(), &pause);
    QCOMPARE(item->indexOfChild(item->child(0)), 0);
    QCOMPARE(item->child(0)->parent(), item);
    // A submenu item offers showMenu rather than press and cannot be checked.
    QCOMPARE(item->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::showMenuAction()});
    QVERIFY(!item->state().checkable);
}

// Generates main with a QApplication, needed for the menus and accessibility queries.
QTEST_MAIN(TestMenuItemAccessible)
#include "tst_menu_item_accessible.moc"
