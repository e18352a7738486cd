// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/form_binding.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/fakes.h"

namespace {

// A front end's hooks that note what reached them.
struct Noted {
    int changed = 0;
    int controlsChanged = 0;
    std::vector<board::Form*> bound;
    std::vector<board::Form*> opened;

    // The hooks keep a pointer to this object, so it must outlive the binding that holds them and
    // must not be moved or copied in between.
    frontend::FormHooks hooks() {
        return {[this](const board::RectF&) { ++changed; }, [this] { ++controlsChanged; },
                [this](board::Form& form) { bound.push_back(&form); },
                [this](board::Form& form) { opened.push_back(&form); }};
    }
};

class FormBindingTest : public testing::Test {
  protected:
    board::Clock clock;
    testing_support::FixedMetrics metrics;
    // Built from the clock and the metrics, so it has to be declared after them.
    board::FormHost host{clock, metrics};
    Noted noted;
};

TEST_F(FormBindingTest, TheOpenFormIsBoundAtOnceAndItsChangesReachTheFrontEnd) {
    board::Form& form = host.open();
    frontend::FormBinding binding(host, noted.hooks());
    EXPECT_EQ(noted.bound, (std::vector<board::Form*>{&form}));
    EXPECT_TRUE(noted.opened.empty());  // it was open before: not shown anew
    form.Toku[3].setCaption(u"12");
    // Only that something arrived is checked: how many reports one change makes is left open, here
    // and for the controls.
    EXPECT_GT(noted.changed, 0);
    form.Start.setEnabled(false);
    EXPECT_GT(noted.controlsChanged, 0);
}

TEST_F(FormBindingTest, EachFormOpenedLaterIsBoundAndShownAnew) {
    frontend::FormBinding binding(host, noted.hooks());
    EXPECT_TRUE(noted.bound.empty());  // no form yet
    board::Form& first = host.open();
    // Opened while the binding still lives, so it must go over to the new form by itself; the
    // change to the second form below shows that its hooks were set as well.
    board::Form& second = host.open();
    EXPECT_EQ(noted.bound, (std::vector<board::Form*>{&first, &second}));
    EXPECT_EQ(noted.opened, noted.bound);
    second.Toku[3].setCaption(u"5");
    EXPECT_GT(noted.changed, 0);
}

TEST_F(FormBindingTest, AnEndedBindingLeavesTheHostAndTheFormAlone) {
    board::Form& form = host.open();
    { frontend::FormBinding binding(host, noted.hooks()); }
    // The hook on the host captured a binding that is now gone. Were it still set, the open()
    // below would call into a dead object.
    EXPECT_FALSE(host.onOpened);
    form.Toku[3].setCaption(u"12");
    form.Start.setEnabled(false);
    host.open();
    EXPECT_EQ(noted.changed, 0);
    EXPECT_EQ(noted.controlsChanged, 0);
    // The one entry is the first form, bound while the binding lived; the form opened after it
    // adds none.
    EXPECT_EQ(noted.bound.size(), 1U);
}

}  // namespace
