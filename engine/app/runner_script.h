#pragma once
// Runner scripts: timed input and application events for headless runs (and demos in a
// window), one step per line:
//
//   # comment (also after a step)
//   TIME  tap X Y                     a finger presses and lifts at once
//   TIME  drag X1 Y1 X2 Y2 SECONDS    one finger moves in a straight line, then lifts
//   TIME  pinch X Y FROM TO SECONDS   two fingers either side of (X, Y), horizontally, their
//                                     distance going from FROM to TO, then both lift
//   TIME  rotate X Y DIST FROM TO SECONDS  two fingers DIST apart about (X, Y), the line
//                                     between them turning from FROM to TO degrees
//                                     (counter-clockwise), then both lift
//   TIME  press ID X Y                finger ID (0 to 9) goes down ...
//   TIME  move ID X Y                 ... moves ...
//   TIME  release ID                  ... and lifts where it is
//   TIME  back                        the back key
//   TIME  pause | resume              the application goes to the background and comes back
//   TIME  tap-notification CHANNEL    the player taps the latest delivered notification of the
//                                     channel: the application comes back with it as its intent
//   TIME  notification-permission allowed|denied|refused|pending
//                                     the permission to post changes (answering an open request)
//   TIME  screenshot FILE             the screen as a PNG file, after that frame
//   TIME  wait TIMEOUT TEXT ...       the script's clock stops here until a log message
//                                     containing TEXT (the rest of the line) has been logged
//                                     since the run began or the previous wait passed; after
//                                     TIMEOUT seconds of waiting the run fails, naming the line
//   TIME  type TEXT ...               the keyboard types TEXT (the rest of the line as written,
//                                     UTF-8) into whatever has the keyboard's focus, as a window's
//                                     text input does; a '#' starts a comment even here
//   TIME  quit                        the application is asked to quit
//
// TIME is in seconds of the script's clock (decimals allowed), which is the game loop's real
// time from the start less the time spent in waits; a step happens before the first frame that
// ends at or after it. Running drags and pinches hold still during a wait, and a script's
// screenshots keep its clock (--screenshot ones the loop's). A script with waits ends with quit. Steps may come in any order; steps
// of one time keep their order. Positions are screen pixels from the bottom-left corner.
// Moves of drags and pinches are spread over the frames of their duration.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

class RunnerScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScriptStep {
  enum class Kind { Tap, Drag, Pinch, Rotate, Press, Move, Release, Back, Pause, Resume, Screenshot, Quit, TapNotification,
                    NotificationPermission, Wait, Type };
  double time = 0;
  Kind kind = Kind::Tap;
  int finger = 0;          // press, move, release
  Vector2 from, to;        // tap and press: from; drag: from and to; pinch, rotate: from is the centre
  float distanceFrom = 0;  // pinch; rotate: the fingers' distance
  float distanceTo = 0;
  float angleFrom = 0;     // rotate, degrees
  float angleTo = 0;
  double duration = 0;     // drag, pinch, rotate; wait: the timeout
  std::string path;        // screenshot; tap-notification: the channel; notification-permission: the name;
                           // wait, type: the text
  int line = 0;            // in the script, for messages
};

// Throws RunnerScriptError naming the line and what is wrong. Steps come out sorted by time.
std::vector<ScriptStep> ParseRunnerScript(std::string_view text);

}  // namespace Engine
