#include "media/mailbox.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ztcm {
namespace {

TEST(Mailbox, HandsEachValueInOrderOnTheReceiversTurn)
{
    QObject receiver;
    std::vector<int> handed;
    Mailbox<int> box(&receiver, [&](int value) { handed.push_back(value); });
    box.post(1);
    box.post(2);
    EXPECT_TRUE(handed.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(handed, (std::vector<int>{1, 2}));
}

// Qt delivers a wake that was on its way when the box went; it finds nothing, and the values go with the box.
TEST(Mailbox, AValueLeftWhenTheBoxGoesIsNeverHanded)
{
    QObject receiver;
    std::vector<int> handed;
    const auto value = std::make_shared<int>(7);
    {
        Mailbox<std::shared_ptr<int>> box(&receiver, [&](const std::shared_ptr<int>& v) { handed.push_back(*v); });
        box.post(value);
        box.post(value);
        EXPECT_EQ(box.takeAll().size(), 2U);
        box.post(value);
    }
    EXPECT_EQ(value.use_count(), 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(handed.empty());
}

} // namespace
} // namespace ztcm
