/*
 * Checks CByteBuffer's empty state, that Alloc(0) succeeds and keeps size 0, that copy
 * construction, assignment and Copy each get storage of their own, and that a move leaves its
 * source empty.
 */
#include "plugin-interface/bytebuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

TEST(ByteBuffer, EmptyAndZeroSized)
{
    CByteBuffer b;
    EXPECT_EQ(b.GetSize(), 0u);
    EXPECT_EQ(b.GetData(), nullptr);
    EXPECT_EQ(b.Alloc(0), 1);
    EXPECT_EQ(b.GetSize(), 0u);
}

TEST(ByteBuffer, CopiesAreDeep)
{
    CByteBuffer a;
    ASSERT_EQ(a.Set("abcd", 4), 1);
    CByteBuffer b(a);
    CByteBuffer c;
    c.Set("x", 1);
    c = a;
    // Changing the source after copying shows that each copy kept its own bytes.
    a.GetData()[0] = 'z';
    for (const CByteBuffer *copy : {&b, &c}) {
        ASSERT_EQ(copy->GetSize(), 4u);
        EXPECT_EQ(std::memcmp(copy->GetData(), "abcd", 4), 0);
        EXPECT_NE(copy->GetData(), a.GetData());
    }
    CByteBuffer d;
    EXPECT_EQ(d.Copy(a), 1);
    EXPECT_EQ(std::memcmp(d.GetData(), "zbcd", 4), 0);

    CByteBuffer moved(std::move(d));
    EXPECT_EQ(moved.GetSize(), 4u);
    EXPECT_EQ(d.GetSize(), 0u);
    moved.Free();
    EXPECT_EQ(moved.GetSize(), 0u);
    EXPECT_EQ(moved.GetData(), nullptr);
}
