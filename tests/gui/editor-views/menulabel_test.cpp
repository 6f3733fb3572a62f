/*
 * Tests two views driven by one message type: an option menu that rebuilds its entries when
 * messageKind is 0, and a text label that takes labelText when messageKind is 1. The menu pads
 * missing entries with "-----" separators, caps the count, keeps the index of the last real entry
 * as a fallback, and puts that fallback in place when a separator is picked from the popup. The
 * label is also checked for the alignment it draws with.
 */
#include "customoptionmenu.h"
#include "customtextlabel.h"
#include "recordingcontext.h"
#include "toolkittesthelpers.h"

namespace
{
using namespace VSTGUI;
using EditorTest::RecordingContext;
using ToolkitTest::RecordingListener;

// The count decides how many entries the menu gets, whatever the number of texts given.
ViewMessage menuMessage(uint32_t count, std::vector<std::string> entries)
{
    ViewMessage m;
    m.messageKind = 0;
    m.menuEntryCount = count;
    m.menuEntries = std::move(entries);
    return m;
}

// Collects entry titles in index order so a whole menu compares in one assertion.
std::vector<std::string> titles(const COptionMenu& menu)
{
    std::vector<std::string> t;
    for (int32_t i = 0; i < menu.getNbEntries(); ++i)
        t.push_back(menu.getEntry(i)->getTitle());
    return t;
}

TEST(CustomOptionMenu, FillsFromAMessagePaddingWithSeparators)
{
    SharedPointer<CustomOptionMenu> menu(new CustomOptionMenu(CRect(0, 0, 80, 20), nullptr, 5), false);
    EXPECT_EQ(menu->getNbEntries(), 0);
    EXPECT_EQ(menu->getNbItemsPerColumn(), 8);
    const ViewMessage m = menuMessage(5, {"A", "-----", "B"});
    menu->receiveMessage(&m);
    // Five entries are asked for but only three texts given, so indices 3 and 4 become separators;
    // the last real entry, "B" at index 2, is the fallback.
    EXPECT_EQ(titles(*menu), (std::vector<std::string>{"A", "-----", "B", "-----", "-----"}));
    EXPECT_EQ(menu->getFallbackIndex(), 2);

    const ViewMessage fewer = menuMessage(1, {"X", "Y"});
    menu->receiveMessage(&fewer);
    EXPECT_EQ(titles(*menu), std::vector<std::string>{"X"}) << "the count decides, extra texts are dropped";
    EXPECT_EQ(menu->getFallbackIndex(), 0);
}

TEST(CustomOptionMenu, MessagesWithoutRealEntriesKeepTheFallback)
{
    SharedPointer<CustomOptionMenu> fresh(new CustomOptionMenu(CRect(0, 0, 80, 20), nullptr, 5), false);
    // Count 3 with only separator texts gives three separators and no real entry, so the fallback
    // stays where it was: 0 on a new menu, 3 ("d") on one filled before.
    const ViewMessage separators = menuMessage(3, {"-----", "-----"});
    fresh->receiveMessage(&separators);
    EXPECT_EQ(fresh->getNbEntries(), 3);
    EXPECT_EQ(fresh->getFallbackIndex(), 0);

    SharedPointer<CustomOptionMenu> used(new CustomOptionMenu(CRect(0, 0, 80, 20), nullptr, 5), false);
    const ViewMessage real = menuMessage(4, {"a", "b", "c", "d"});
    used->receiveMessage(&real);
    used->receiveMessage(&separators);
    EXPECT_EQ(used->getFallbackIndex(), 3);
}

TEST(CustomOptionMenu, IgnoresOtherKindsAndCapsAbsurdCounts)
{
    SharedPointer<CustomOptionMenu> menu(new CustomOptionMenu(CRect(0, 0, 80, 20), nullptr, 5), false);
    ViewMessage label = menuMessage(3, {"A"});
    label.messageKind = 1;
    menu->receiveMessage(&label);
    EXPECT_EQ(menu->getNbEntries(), 0);
    menu->receiveMessage(nullptr);

    // A count of 0xFFFFFFFF is cut to kMaxEntries rather than building that many entries.
    const ViewMessage huge = menuMessage(0xFFFFFFFFu, {"A"});
    menu->receiveMessage(&huge);
    EXPECT_EQ(menu->getNbEntries(), static_cast<int32_t>(CustomOptionMenu::kMaxEntries));
}

TEST(CustomOptionMenu, PickingASeparatorSelectsTheFallbackBeforeTheListenerHears)
{
    RecordingListener listener;
    SharedPointer<CustomOptionMenu> menu(new CustomOptionMenu(CRect(0, 0, 80, 20), &listener, 5), false);
    const ViewMessage m = menuMessage(5, {"A", "-----", "B"});
    menu->receiveMessage(&m);
    // Picks 1 and 3 are separators; the value must already be the fallback 2 when the listener
    // records the change, so the listener never sees a separator's index.
    for (int32_t pick : {1, 3})
    {
        menu->popupClosed(pick);
        EXPECT_EQ(menu->getValue(), 2.f) << "pick " << pick;
        ASSERT_FALSE(listener.changes.empty());
        EXPECT_EQ(listener.changes.back().value, 2.f) << "pick " << pick;
    }
    menu->popupClosed(0);
    EXPECT_EQ(listener.changes.back().value, 0.f) << "a real entry is kept";
}

TEST(CustomTextLabel, TakesItsTextFromLabelMessagesOnly)
{
    SharedPointer<CustomTextLabel> label(new CustomTextLabel(CRect(0, 0, 80, 20)), false);
    EXPECT_EQ(label->getText(), "");
    ViewMessage m;
    m.messageKind = 1;
    m.labelText = "Hello";
    label->receiveMessage(&m);
    EXPECT_EQ(label->getText(), "Hello");
    m.messageKind = 0;
    m.labelText = "Menu";
    label->receiveMessage(&m);
    EXPECT_EQ(label->getText(), "Hello");
    label->receiveMessage(nullptr);
}

TEST(CustomTextLabel, DrawsWithItsOwnAlignment)
{
    SharedPointer<CustomTextLabel> label(new CustomTextLabel(CRect(0, 0, 80, 20)), false);
    label->setText("x");
    label->setHoriAlign(kRightText);
    RecordingContext context;
    label->draw(&context);
    // setHoriAlign(kRightText) has no effect on the drawn string: the label draws with its own
    // alignment, centred until setAlignment changes it.
    EXPECT_EQ(context.lastAlign, kCenterText) << "centred by default, whatever was set before";
    label->setAlignment(kLeftText);
    label->draw(&context);
    EXPECT_EQ(context.lastAlign, kLeftText);
    // 99 is no alignment code, so it is ignored and left alignment stays.
    label->setAlignment(99);
    label->draw(&context);
    EXPECT_EQ(context.lastAlign, kLeftText) << "an unknown code keeps the last alignment";
}

} // namespace
