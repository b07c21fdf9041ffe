// TextCountDown: what the labels show frame by frame and when the callback runs.

#include "support/EngineFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "sdk/common/TextCountDown.h"

namespace TextCountDownTest {

using KelvoCommon::TextCountDown;

// Runs TextCountDown on two labels and records the texts they go through. SetUp puts the countdown
// on the same object as the first label and points its second target at a label on another object.
// RunToEnd steps frames and keeps the changes of text, so a test can compare a whole count with a
// short list.
class TextCountDownTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("Count");
        label = go->AddComponent<Engine::Text>();
        worldLabel = Engine::GameObject::CreateWith<Engine::RectTransform>("World")->AddComponent<Engine::Text>();
        countdown = go->AddComponent<TextCountDown>();
        countdown->textTarget = label;
        countdown->textMeshTarget = worldLabel;
    }
    // Runs frames until the count ends (and two more), recording each new text of the label.
    std::vector<std::string> RunToEnd() {
        std::vector<std::string> shown;
        // Runs at least two frames even if no count is running, so the list below is not empty
        // when back() is read. The limit of 200 keeps a count that does not end from hanging the
        // test.
        for (int i = 0; i < 200 && (countdown->running || i < 2); ++i) {
            Frames(1);
            if (shown.empty() || shown.back() != label->text) shown.push_back(label->text);
        }
        // Two more frames catch a text that would still change after the count has ended.
        for (int i = 0; i < 2; ++i) {
            Frames(1);
            if (shown.back() != label->text) shown.push_back(label->text);
        }
        return shown;
    }

    Engine::Text* label = nullptr;
    Engine::Text* worldLabel = nullptr;
    TextCountDown* countdown = nullptr;
};

TEST_F(TextCountDownTest, CountsDownShowingWholeNumbersAndCallsBackOnce) {
    struct Case {
        int from, to;
        std::vector<std::string> shown;
    };
    // The fraction is cut off towards zero. Just under 3 already shows 2, so "3" does not appear,
    // while just below -1 still shows -1, where rounding down would give -2.
    const Case cases[] = {
        {3, 0, {"2", "1", "0"}},
        {2, 1, {"1"}}, // rests on `to`
        {-1, -3, {"-1", "-2", "-3"}},
        {0, 3, {"3"}}, // already below: ends on the first frame at `to`
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        // A text no count produces, so the check after StartCountDown can tell that the label was
        // left alone.
        label->SetText("before");
        int calls = 0;
        countdown->StartCountDown(c.from, c.to, [&] { ++calls; });
        EXPECT_EQ(label->text, "before"); // nothing until the next frame
        EXPECT_EQ(RunToEnd(), c.shown);
        EXPECT_EQ(calls, 1);
        EXPECT_FLOAT_EQ(countdown->time, static_cast<float>(c.to));
        EXPECT_EQ(worldLabel->text, c.shown.back());
    }
}

TEST_F(TextCountDownTest, TheCallbackMayStartTheNextCount) {
    int rounds = 0;
    // A named std::function, because the callback passes itself on. It is captured by reference
    // and must outlive both counts.
    std::function<void()> again = [&] {
        if (++rounds < 2) countdown->StartCountDown(1, 0, again);
    };
    countdown->StartCountDown(1, 0, again);
    RunToEnd();
    // The first end makes rounds 1 and starts another count, the second makes it 2 and stops. If
    // the first count were marked as ended after its callback, the new one would be lost and
    // rounds would stay at 1.
    EXPECT_EQ(rounds, 2);
    EXPECT_FALSE(countdown->running);
}

TEST_F(TextCountDownTest, StopsWhileTheGameIsPaused) {
    countdown->StartCountDown(3, 0, nullptr);
    Frames(1);
    // Frames go on but scaled time stands still, so 30 of them change nothing. The count stays
    // marked as running, which tells a pause from an end.
    Engine::Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(label->text, "2");
    EXPECT_TRUE(countdown->running);
    Engine::Time::SetTimeScale(1);
    // The count goes on from where it stood and ends normally, although no callback was given.
    EXPECT_EQ(RunToEnd().back(), "0");
}

} // namespace TextCountDownTest
