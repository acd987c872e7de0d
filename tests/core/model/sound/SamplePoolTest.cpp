/*
 * Checks the rules of a sample pool through its interface, with the pool made by the model
 * factory. Records stay in the order they were added and are looked up by their uuid field. Adding
 * one at a time refuses a second record with the same key, while setSamples takes a list as it is,
 * duplicates included.
 */
#include "core/factory/IModelFactory.h"
#include "core/model/sound/ISamplePool.h"

#include <gtest/gtest.h>

namespace tk::qel::core {
namespace {

// The framework builds a new fixture object for each test, so every test starts with its own pool
// and nothing carries over.
class SamplePoolTest : public ::testing::Test {
protected:
    std::unique_ptr<ISamplePool> pool = modelFactory().createSamplePool();
};

// The third field of a record is the key, read back as uuid; the first is only the name shown.
TEST_F(SamplePoolTest, SamplesAreKeptInInsertionOrderAndFoundByStoredName) {
    pool->addSample({"bee.wav", 48000.0f, "b.wav", 1});
    pool->addSample({"waves.wav", 48000.0f, "w.wav", 2});
    ASSERT_EQ(pool->getSamples().size(), 2u);
    EXPECT_EQ(pool->getSamples()[0].uuid, "b.wav");
    EXPECT_EQ(pool->getSamples()[1].uuid, "w.wav");
    ASSERT_NE(pool->findSample("w.wav"), nullptr);
    EXPECT_EQ(pool->findSample("w.wav")->name, "waves.wav");
    EXPECT_EQ(pool->findSample("waves.wav"), nullptr); // the shown name is not the key
    EXPECT_EQ(pool->findSampleChannelCount("b.wav"), 1);
    EXPECT_EQ(pool->findSampleChannelCount("w.wav"), 2);
    EXPECT_FALSE(pool->isStereoSample("b.wav"));
    EXPECT_TRUE(pool->isStereoSample("w.wav"));
}

// Lookups of an unknown key do not throw: they give null, 0 channels and false.
TEST_F(SamplePoolTest, AnUnknownNameHasNoChannelsAndIsNotStereo) {
    EXPECT_EQ(pool->findSample("x.wav"), nullptr);
    EXPECT_EQ(pool->findSampleChannelCount("x.wav"), 0);
    EXPECT_FALSE(pool->isStereoSample("x.wav"));
    EXPECT_EQ(pool->findSampleChannelCount(""), 0);
}

// The second record is dropped without an error, although its name and channel count differ. It
// does not overwrite the first.
TEST_F(SamplePoolTest, AddingASecondRecordWithTheSameStoredNameKeepsTheFirst) {
    pool->addSample({"first.wav", 48000.0f, "s.wav", 1});
    pool->addSample({"second.wav", 44100.0f, "s.wav", 2});
    ASSERT_EQ(pool->getSamples().size(), 1u);
    EXPECT_EQ(pool->getSamples()[0].name, "first.wav");
}

// Later records move up to close the gap: c.wav goes from index 2 to index 1.
TEST_F(SamplePoolTest, RemovingTakesOutOnlyThatRecordAndAnUnknownNameChangesNothing) {
    pool->setSamples(
        {{"a", 48000.0f, "a.wav", 1}, {"b", 48000.0f, "b.wav", 1}, {"c", 48000.0f, "c.wav", 2}});
    pool->removeSample("x.wav");
    EXPECT_EQ(pool->getSamples().size(), 3u);
    pool->removeSample("b.wav");
    ASSERT_EQ(pool->getSamples().size(), 2u);
    EXPECT_EQ(pool->getSamples()[0].uuid, "a.wav");
    EXPECT_EQ(pool->getSamples()[1].uuid, "c.wav");
}

TEST_F(SamplePoolTest, SetSamplesReplacesTheWholeListAsGiven) {
    pool->addSample({"old", 48000.0f, "old.wav", 1});
    // Both records share the key d.wav, and setSamples keeps them both. Lookup finds the first,
    // with 1 channel; removal takes out only that one, after which the second answers with 2.
    const std::vector<Sample> replacement{{"a", 48000.0f, "d.wav", 1}, {"b", 96000.0f, "d.wav", 2}};
    pool->setSamples(replacement);
    EXPECT_EQ(pool->getSamples(), replacement);
    EXPECT_EQ(pool->findSampleChannelCount("d.wav"), 1);
    pool->removeSample("d.wav");
    EXPECT_EQ(pool->findSampleChannelCount("d.wav"), 2);
    pool->setSamples({});
    EXPECT_TRUE(pool->getSamples().empty());
}

} // namespace
} // namespace tk::qel::core
