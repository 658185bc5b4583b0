// The game keeps SDL loaded for its whole run and shuts it down at exit. The tests do the
// same, so that what the music library leaves in SDL (its hint) is released as in the game
// instead of staying behind in an unloaded SDL.
#include <SDL.h>
#include <gtest/gtest.h>

namespace {

class SdlEnvironment : public testing::Environment {
public:
    void TearDown() override { SDL_Quit(); }
};

[[maybe_unused]] testing::Environment* const sdlEnvironment =
    testing::AddGlobalTestEnvironment(new SdlEnvironment);

} // namespace
