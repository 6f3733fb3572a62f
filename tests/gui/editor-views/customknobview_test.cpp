/*
 * Tests a knob view that answers one exact presence query with a reply and its own address, and
 * queues opacity requests that take effect only when refreshView runs. Each test builds a 40 × 40
 * view, sends messages made by the two helpers through receiveMessage, then reads the reply fields
 * or getAlphaValue.
 */
#include "customknobview.h"
#include <cmath>
#include <gtest/gtest.h>

namespace
{
using namespace VSTGUI;

KnobViewMessage query(const std::string& text)
{
    KnobViewMessage m;
    m.kind = KnobViewMessage::kQuery;
    m.queryText = text;
    return m;
}

KnobViewMessage alpha(double value)
{
    KnobViewMessage m;
    m.kind = KnobViewMessage::kSetAlpha;
    m.value = value;
    return m;
}

TEST(CustomKnobView, AnswersTheExactPresenceQueryAtOnce)
{
    // The false argument makes the shared pointer take over the new view's initial reference
    // rather than add one, so the view is released when the test ends.
    SharedPointer<CustomKnobView> view(new CustomKnobView(CRect(0, 0, 40, 40), nullptr, 1, 10, 40, nullptr),
                                       false);
    KnobViewMessage m = query("Hello There!");
    view->receiveMessage(&m);
    EXPECT_EQ(m.replyText, "I'm Here!!");
    EXPECT_EQ(m.sender, view.get());

    // Case, a missing or extra mark, a leading space and the empty string each differ from the
    // exact query, so none may get a reply or a sender.
    for (const char* text : {"Hello there!", "Hello There", "Hello There!!", " Hello There!", ""})
    {
        KnobViewMessage other = query(text);
        view->receiveMessage(&other);
        EXPECT_EQ(other.replyText, "") << '"' << text << '"';
        EXPECT_EQ(other.sender, nullptr) << '"' << text << '"';
    }
    // The right text under the opacity kind is not a query, so no sender is set.
    KnobViewMessage wrongKind = query("Hello There!");
    wrongKind.kind = KnobViewMessage::kSetAlpha;
    view->receiveMessage(&wrongKind);
    EXPECT_EQ(wrongKind.sender, nullptr);
    // A null message must simply be ignored; the test only needs it to return.
    view->receiveMessage(static_cast<KnobViewMessage*>(nullptr));
}

TEST(CustomKnobView, AppliesQueuedOpacityOnRefreshInOrder)
{
    SharedPointer<CustomKnobView> view(new CustomKnobView(CRect(0, 0, 40, 40), nullptr, 1, 10, 40, nullptr),
                                       false);
    // The query between the two opacity requests must not disturb their order, so the later 0.7
    // wins on refresh.
    KnobViewMessage first = alpha(0.3), q = query("Hello There!"), last = alpha(0.7);
    view->receiveMessage(&first);
    view->receiveMessage(&q);
    view->receiveMessage(&last);
    EXPECT_EQ(view->getAlphaValue(), 1.f) << "nothing changes before the refresh";
    view->refreshView();
    EXPECT_FLOAT_EQ(view->getAlphaValue(), 0.7f);
    view->refreshView();
    EXPECT_FLOAT_EQ(view->getAlphaValue(), 0.7f) << "the queue was drained";
}

TEST(CustomKnobView, OpacityStaysWithinRange)
{
    SharedPointer<CustomKnobView> view(new CustomKnobView(CRect(0, 0, 40, 40), nullptr, 1, 10, 40, nullptr),
                                       false);
    struct Case
    {
        double value;
        float expected;
    };
    // Values above 1 and below 0 clamp to the range, while NaN and infinity are dropped, leaving
    // the 0.4 from the case before; the cases rely on running in this order.
    for (const Case& c :
         {Case{2.0, 1.f}, Case{-1.0, 0.f}, Case{0.4, 0.4f}, Case{std::nan(""), 0.4f}, Case{INFINITY, 0.4f}})
    {
        KnobViewMessage m = alpha(c.value);
        view->receiveMessage(&m);
        view->refreshView();
        EXPECT_FLOAT_EQ(view->getAlphaValue(), c.expected) << c.value;
    }
}

TEST(CustomKnobView, ManyMessagesBetweenRefreshesAreKept)
{
    SharedPointer<CustomKnobView> view(new CustomKnobView(CRect(0, 0, 40, 40), nullptr, 1, 10, 40, nullptr),
                                       false);
    // The final 1.0 shows only if none of the 1000 requests queued without a refresh was lost.
    for (int i = 1; i <= 1000; ++i)
    {
        KnobViewMessage m = alpha(i / 1000.0);
        view->receiveMessage(&m);
    }
    view->refreshView();
    EXPECT_FLOAT_EQ(view->getAlphaValue(), 1.f);
}

} // namespace
