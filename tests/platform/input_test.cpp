// Input state from pushed events, through the real event queue of an open window.
#include "platform/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/screen.h"

namespace {

using platform::Key;
using platform::MouseButton;
using platform::WindowEvent;
using platform::WindowEventKind;

// Drains the queue until InputNextWindowEvent returns false, so the result is in queue order and a
// second call without new events gives an empty vector.
std::vector<WindowEvent> TakeAll() {
  std::vector<WindowEvent> events;
  WindowEvent event;
  while (platform::InputNextWindowEvent(event)) events.push_back(event);
  return events;
}

// Each test calls Open itself, because the window kind and size differ from test to test. Key,
// button and event state sits behind free functions in platform and is shared by the whole
// process, so the fixture empties the queue on both sides of a test.
class Input : public ::testing::Test {
 protected:
  // The ASSERT macros need a void function and leave only this one: after a failure here the test
  // body still goes on.
  void Open(platform::WindowKind kind, int width, int height) {
    ASSERT_TRUE(platform::InitSprite());
    ASSERT_TRUE(platform::InitKeyboard());
    platform::ScreenRequest request;
    request.kind = kind;
    request.width = width;
    request.height = height;
    request.title = "input test";
    ASSERT_TRUE(platform::ScreenOpen(request));
    platform::ScreenShowWindow();
    platform::InputPump();  // whatever opening the window queued
    // Several tests compare exact event counts, so events from opening the window must not be left
    // among theirs.
    TakeAll();
  }
  void TearDown() override {
    // Closing comes before the pump, so that whatever the close itself queues is also taken out
    // and does not reach the next test.
    platform::ScreenClose();
    platform::InputPump();
    TakeAll();
  }
};

TEST_F(Input, TwoReleasesInOneFrameAreTwoEventsInOrder) {
  Open(platform::WindowKind::Windowed, 320, 180);
  platform::PushButton(MouseButton::Left, true, 10, 20);
  platform::PushButton(MouseButton::Left, false, 10, 20);
  platform::PushButton(MouseButton::Right, true, 30, 40);
  platform::PushButton(MouseButton::Right, false, 30, 40);
  platform::PushButton(MouseButton::Left, true, 50, 60);
  platform::PushButton(MouseButton::Left, false, 50, 60);
  platform::InputPump();
  const std::vector<WindowEvent> events = TakeAll();
  // Six pushes give three events: a press makes no window event, only a release does.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, WindowEventKind::LeftReleased);
  EXPECT_EQ(events[0].x, 10);
  EXPECT_EQ(events[0].y, 20);
  EXPECT_EQ(events[1].kind, WindowEventKind::RightReleased);
  EXPECT_EQ(events[2].kind, WindowEventKind::LeftReleased);
  EXPECT_EQ(events[2].x, 50);
  // Taken once: the next frame has none.
  platform::InputPump();
  // The pump before this adds nothing, and the earlier TakeAll removed the three events for good.
  EXPECT_TRUE(TakeAll().empty());
}

TEST_F(Input, AKeyTappedWithinOneFrameIsReleasedOnceAndAHeldKeyNever) {
  Open(platform::WindowKind::Windowed, 320, 180);
  platform::PushKey(Key::M, true);
  platform::PushKey(Key::M, false);
  // This key gets no release in the first frame, so it must read as down but not as released,
  // while M, tapped, reads the other way round.
  platform::PushKey(Key::KeypadPlus, true);
  platform::InputPump();
  EXPECT_TRUE(platform::KeyReleased(Key::M));
  EXPECT_FALSE(platform::KeyDown(Key::M));
  EXPECT_TRUE(platform::KeyDown(Key::KeypadPlus));
  EXPECT_FALSE(platform::KeyReleased(Key::KeypadPlus));

  // A second press without a release between must neither end the hold nor count as a release.
  platform::PushKey(Key::KeypadPlus, true);  // auto-repeat while held
  platform::InputPump();
  // KeyReleased holds for one pump only: M was released in the frame before.
  EXPECT_FALSE(platform::KeyReleased(Key::M));
  EXPECT_TRUE(platform::KeyDown(Key::KeypadPlus));
  EXPECT_FALSE(platform::KeyReleased(Key::KeypadPlus));

  platform::PushKey(Key::KeypadPlus, false);
  platform::InputPump();
  EXPECT_TRUE(platform::KeyReleased(Key::KeypadPlus));
  EXPECT_FALSE(platform::KeyDown(Key::KeypadPlus));
}

// Each press keeps the modifiers of its own event, whatever is down when the frame reads them.
TEST_F(Input, EachPressKeepsTheModifiersOfItsOwnEventInOrder) {
  Open(platform::WindowKind::Windowed, 320, 180);
  constexpr unsigned kCtrl = platform::kModifierCtrl, kShift = platform::kModifierShift;
  platform::PushKey(Key::Z, true);  // before Ctrl
  platform::PushKey(Key::Z, false);
  platform::PushKey(Key::RightCtrl, true);
  platform::PushKey(Key::Z, true);
  platform::PushKey(Key::Z, true);  // the system's repeat
  platform::PushKey(Key::LeftShift, true);
  platform::PushKey(Key::Y, true);
  platform::PushKey(Key::RightCtrl, false);
  platform::PushKey(Key::LeftShift, false);
  platform::PushKey(Key::Z, false);
  platform::PushKey(Key::Y, false);
  platform::PushKey(Key::Z, true, kCtrl);  // Ctrl latched, its key up
  platform::PushKey(Key::Z, false);
  platform::InputPump();
  // Thirteen pushes give seven entries: the six releases are left out, the repeat of Z counts as a
  // press of its own. A modifier key's press already carries its own bit, so RightCtrl is listed
  // with kCtrl.
  struct Seen {
    Key key;
    unsigned modifiers;
  } expected[] = {{Key::Z, 0},          {Key::RightCtrl, kCtrl}, {Key::Z, kCtrl},
                  {Key::Z, kCtrl},      {Key::LeftShift, kCtrl | kShift},
                  {Key::Y, kCtrl | kShift}, {Key::Z, kCtrl}};
  const std::vector<platform::KeyPress>& presses = platform::KeyPressesInOrder();
  // Stops the test on a length mismatch, since the loop below indexes expected by the size of
  // presses.
  ASSERT_EQ(presses.size(), std::size(expected));
  for (std::size_t i = 0; i < presses.size(); ++i) {
    EXPECT_EQ(presses[i].key, expected[i].key) << i;
    EXPECT_EQ(presses[i].modifiers, expected[i].modifiers) << i;
  }
  // Ctrl is up by the end of the frame although four of the presses after its own carry kCtrl.
  EXPECT_FALSE(platform::KeyDown(Key::RightCtrl));
  platform::InputPump();
  // The list covers one pump; presses not read in their frame are gone with the next.
  EXPECT_TRUE(platform::KeyPressesInOrder().empty());
}

TEST_F(Input, AButtonTappedWithinOneFrameIsSeenPressedThatFrame) {
  Open(platform::WindowKind::Windowed, 320, 180);
  platform::PushButton(MouseButton::Middle, true, 5, 5);
  platform::PushButton(MouseButton::Middle, false, 5, 5);
  platform::InputPump();
  // Pressed records that a press came in during the frame, Down the state at its end, so a tap
  // gives true and false.
  EXPECT_TRUE(platform::ButtonPressed(MouseButton::Middle));
  EXPECT_FALSE(platform::ButtonDown(MouseButton::Middle));
  EXPECT_FALSE(platform::ButtonPressed(MouseButton::Left));
  platform::InputPump();
  EXPECT_FALSE(platform::ButtonPressed(MouseButton::Middle));
}

TEST_F(Input, WindowedPointerFollowsMotionAndIsMinusOneOutside) {
  Open(platform::WindowKind::Windowed, 320, 180);
  // The relative part (3, 3) differs from the absolute position, so using the wrong pair would
  // show.
  platform::PushMotion(100, 50, 3, 3);
  platform::InputPump();
  EXPECT_EQ(platform::Pointer().x, 100);
  EXPECT_EQ(platform::Pointer().y, 50);
  platform::PushPointerLeave();
  platform::InputPump();
  EXPECT_EQ(platform::Pointer().x, -1);
  EXPECT_EQ(platform::Pointer().y, -1);
}

TEST_F(Input, FullscreenPointerSumsRelativeMotionClampedToTheScreen) {
  platform::Desktop desktop;
  // ReadDesktop is needed before Open, which takes the desktop's size, so InitSprite is called
  // here already and must succeed again inside Open.
  ASSERT_TRUE(platform::InitSprite());
  ASSERT_TRUE(platform::ReadDesktop(desktop));
  Open(platform::WindowKind::Fullscreen, desktop.width, desktop.height);
  platform::PointerPlace(desktop.width / 2, desktop.height / 2);
  // Absolute positions mean nothing here; only the relative motion counts.
  platform::PushMotion(0, 0, 7, -5);
  platform::PushMotion(0, 0, 3, 1);
  platform::InputPump();
  // From the centre: 7 + 3 = 10 to the right, and -5 + 1 = -4, that is 4 up.
  EXPECT_EQ(platform::Pointer().x, desktop.width / 2 + 10);
  EXPECT_EQ(platform::Pointer().y, desktop.height / 2 - 4);
  // Far more than a screen's width, so the sum must stop at the last pixel, width - 1 and height -
  // 1.
  platform::PushMotion(0, 0, 100000, 100000);
  platform::InputPump();
  EXPECT_EQ(platform::Pointer().x, desktop.width - 1);
  EXPECT_EQ(platform::Pointer().y, desktop.height - 1);
  platform::PushMotion(0, 0, -100000, -100000);
  platform::InputPump();
  EXPECT_EQ(platform::Pointer().x, 0);
  EXPECT_EQ(platform::Pointer().y, 0);
}

TEST_F(Input, WheelTurnsAreEventsWithTheirDelta) {
  Open(platform::WindowKind::Borderless, 320, 180);
  platform::PushWheel(1);
  platform::PushWheel(-2);
  platform::InputPump();
  // WheelDelta is the frame's sum, 1 - 2 = -1, while the events below keep each turn apart.
  EXPECT_EQ(platform::WheelDelta(), -1);
  const std::vector<WindowEvent> events = TakeAll();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, WindowEventKind::Wheel);
  EXPECT_EQ(events[0].param, 1);
  EXPECT_EQ(events[1].param, -2);
}

TEST_F(Input, EventsOfAClosedWindowAreDropped) {
  Open(platform::WindowKind::Windowed, 320, 180);
  platform::PushButton(MouseButton::Left, false, 10, 10);
  platform::PushWindowEvent(WindowEventKind::CloseRequest);
  // Key state lasts across pumps, as a held key shows, so an Escape accepted by the pump inside
  // Open would still read as down at the end.
  platform::PushKey(Key::Escape, true);
  platform::ScreenClose();
  Open(platform::WindowKind::Windowed, 320, 180);
  platform::InputPump();
  EXPECT_TRUE(TakeAll().empty());
  // Keyboard events name the window they were typed into: a closed one is not ours either.
  EXPECT_FALSE(platform::KeyDown(Key::Escape));
}

TEST_F(Input, WindowStateEventsAreReportedAndSetTheScreensActivity) {
  Open(platform::WindowKind::Windowed, 320, 180);
  EXPECT_TRUE(platform::ScreenActive());
  platform::PushWindowEvent(WindowEventKind::Deactivated);
  platform::InputPump();
  EXPECT_FALSE(platform::ScreenActive());
  platform::PushWindowEvent(WindowEventKind::Activated);
  // Both arrive in one pump, and the window ends up inactive: being activated does not outweigh
  // being minimised.
  platform::PushWindowEvent(WindowEventKind::Minimised);
  platform::InputPump();
  EXPECT_FALSE(platform::ScreenActive());
  // Restored is enough to make the screen active again, with no second Activated.
  platform::PushWindowEvent(WindowEventKind::Restored);
  platform::PushWindowEvent(WindowEventKind::Repaint);
  platform::PushWindowEvent(WindowEventKind::CloseRequest);
  platform::InputPump();
  EXPECT_TRUE(platform::ScreenActive());
  // Window events pile up over pumps until taken: these six come from three pumps, in the order
  // pushed.
  const std::vector<WindowEvent> events = TakeAll();
  std::vector<WindowEventKind> kinds;
  for (const WindowEvent& e : events) kinds.push_back(e.kind);
  const std::vector<WindowEventKind> expected = {
      WindowEventKind::Deactivated, WindowEventKind::Activated, WindowEventKind::Minimised,
      WindowEventKind::Restored,    WindowEventKind::Repaint,   WindowEventKind::CloseRequest};
  EXPECT_EQ(kinds, expected);
}

}  // namespace
