/*
 * Checks how cash moves through the prefs store: each Cash call is handed the store, works on the
 * integer under TotalEarning and returns the new balance or, for a purchase, whether it went
 * through. Each test opens its own store from the fixture. Two of them close it and open it again,
 * which shows that the balance comes from the saved data and not from memory.
 */
#include "progress/cash.h"

#include <gtest/gtest.h>

#include <climits>

#include "progress/prefs_keys.h"
#include "support/prefs_fixture.h"

namespace furrow {
namespace {

class CashTest : public test::PrefsFixture {};

TEST_F(CashTest, MovementsReadAddAndWriteAtOnce) {
    {
        auto store = OpenStore();
        EXPECT_EQ(Cash::Stored(*store), 0);
        // A career completion: "Earning" := 1000, then the cash grows by what "Earning" holds.
        EXPECT_EQ(Cash::Credit(*store, PrefsKeys::Earning, 1000), 1000);
        EXPECT_EQ(store->GetInt(PrefsKeys::Earning), 1000);
        // The named key takes the amount of this payment alone, 450, while the total grows from
        // 1000 to 1450.
        EXPECT_EQ(Cash::Credit(*store, PrefsKeys::ParkingCash, 450), 1450);
        EXPECT_EQ(Cash::Add(*store, 100 * 7), 2150);  // daily reward of day 7
        EXPECT_EQ(Cash::Subtract(*store, 150), 2000);
    }
    // Every movement was written by the time it returned.
    auto store = OpenStore();
    EXPECT_EQ(Cash::Stored(*store), 2000);
    EXPECT_EQ(store->GetInt(PrefsKeys::ParkingCash), 450);
}

TEST_F(CashTest, PurchasesNeedTheWholePriceAndNeverGoBelowZero) {
    auto store = OpenStore();
    store->SetInt(PrefsKeys::TotalEarning, 5000);
    EXPECT_FALSE(Cash::TrySpend(*store, 5001));
    EXPECT_EQ(Cash::Stored(*store), 5000);
    EXPECT_TRUE(Cash::TrySpend(*store, 5000));
    EXPECT_EQ(Cash::Stored(*store), 0);
    EXPECT_FALSE(Cash::TrySpend(*store, 1));
    EXPECT_EQ(Cash::Stored(*store), 0);
}

TEST_F(CashTest, SumsStopAtTheLimitsInsteadOfWrappingAround) {
    auto store = OpenStore();
    store->SetInt(PrefsKeys::TotalEarning, INT_MAX - 10);
    EXPECT_EQ(Cash::Add(*store, 1000), INT_MAX);
    store->SetInt(PrefsKeys::TotalEarning, INT_MIN + 10);
    // Unlike TrySpend, Subtract may take the balance below zero; its floor is INT_MIN.
    EXPECT_EQ(Cash::Subtract(*store, 1000), INT_MIN);
    EXPECT_EQ(Cash::Stored(*store), INT_MIN);
}

TEST_F(CashTest, ATextInTheCashKeyCountsAsNoCashUntilThePaymentReplacesIt) {
    auto store = OpenStore();
    store->SetString(PrefsKeys::TotalEarning, "lots");
    EXPECT_EQ(Cash::Stored(*store), 0);
    // The text counts as 0, less than the price of 10, so the purchase is refused and the text
    // stays until Add replaces it.
    EXPECT_FALSE(Cash::TrySpend(*store, 10));
    EXPECT_EQ(Cash::Add(*store, 10), 10);
    EXPECT_EQ(Cash::Add(*store, 5), 15) << "the payment is no longer dropped";
    // Several calls meet the text before it is replaced, yet the warning is logged once.
    EXPECT_EQ(log_.Count("\"TotalEarning\" holds a text"), 1);
    EXPECT_EQ(log_.Count("\"TotalEarning\" held a text; replaced by the integer 10"), 1);
    store.reset();
    EXPECT_EQ(Cash::Stored(*OpenStore()), 15);
}

}  // namespace
}  // namespace furrow
