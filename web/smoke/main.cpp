// Links every library of the web build and gives each one small real job in
// the browser: a WebGL 2 window cleared through SDL2, a mixer that decodes an
// OGG and a WAV (and plays neither), a Bullet world stepped on this thread
// and on a second one, an in-memory SQLite database, one Dear ImGui frame.
// Prints one line per check and "ok" when all passed, "FAIL: ..." otherwise.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_mixer.h>
#include <btBulletDynamicsCommon.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Returns false so that a check can report and give up in one statement, `return fail(...)`.
bool fail(const std::string& what) {
  std::printf("FAIL: %s\n", what.c_str());
  return false;
}

// Both handles are written to the caller's variables as soon as they exist, so main can release
// them even when a later step here fails.
bool check_window(SDL_Window*& window, SDL_GLContext& context) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_TIMER) != 0) {
    return fail(std::string("SDL_Init: ") + SDL_GetError());
  }
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  window = SDL_CreateWindow("smoke", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 320, 180,
                            SDL_WINDOW_OPENGL);
  if (window == nullptr) {
    return fail(std::string("SDL_CreateWindow: ") + SDL_GetError());
  }
  context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    return fail(std::string("SDL_GL_CreateContext: ") + SDL_GetError());
  }
  // The string is null when no context is current, hence the test before strstr and again in the
  // message.
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (version == nullptr || std::strstr(version, "OpenGL ES 3.") == nullptr) {
    return fail(std::string("no GLES 3 (WebGL 2) context: ") + (version ? version : "(none)"));
  }
  glClearColor(0.95f, 0.6f, 0.1f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // Starts at zero, so a read that writes nothing fails on red. The clear colour gives red 0.95 *
  // 255, about 242, and blue 0.1 * 255, about 26; the limits of 230 and 40 leave room for
  // rounding. Green is reported but not tested.
  unsigned char pixel[4] = {};
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  if (glGetError() != GL_NO_ERROR || pixel[0] < 230 || pixel[2] > 40) {
    return fail("the cleared canvas reads back as " + std::to_string(pixel[0]) + "," +
                std::to_string(pixel[1]) + "," + std::to_string(pixel[2]));
  }
  std::printf("window: SDL %d.%d.%d, %s, cleared\n", SDL_MAJOR_VERSION, SDL_MINOR_VERSION,
              SDL_PATCHLEVEL, version);
  return true;
}

// A 100 ms, 8-bit mono WAV of silence, made in memory.
std::vector<std::uint8_t> silent_wav() {
  // 8000 / 10 gives 800 samples, of one byte each.
  const std::uint32_t rate = 8000, samples = rate / 10;
  std::vector<std::uint8_t> bytes;
  // Copies exactly four characters without the terminator, so a tag must be four long; "fmt "
  // needs its trailing space.
  auto text = [&](const char* s) { bytes.insert(bytes.end(), s, s + 4); };
  // WAV numbers are little-endian. Shifting puts the low byte first whatever the byte order of the
  // machine.
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    bytes.push_back(static_cast<std::uint8_t>(v));
    bytes.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  text("RIFF");
  // The RIFF size counts all that follows it: 4 bytes for "WAVE", 24 for the format chunk, 8 for
  // the data chunk's header, then the samples. Here that is 36 + 800 = 836.
  u32(36 + samples);
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  // Bytes per second, equal to the sample rate because a mono 8-bit frame is one byte; the next
  // field is that frame size.
  u32(rate);
  u16(1);
  u16(8);
  text("data");
  u32(samples);
  // 8-bit WAV samples are unsigned, so silence is the midpoint 128, not 0.
  bytes.insert(bytes.end(), samples, 128);
  return bytes;
}

bool check_mixer() {
  // Mix_Init returns a mask of the decoders that are ready, so the OGG bit is tested rather than
  // the whole value.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
    return fail(std::string("Mix_Init(OGG): ") + Mix_GetError());
  }
  // The device has to be open before the loads, because SDL_mixer converts each chunk to the
  // device's format. The sizes printed below are therefore those of the converted sound, not of
  // the files.
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    return fail(std::string("Mix_OpenAudio: ") + Mix_GetError());
  }
  Mix_Chunk* ogg = Mix_LoadWAV("/click.ogg");
  if (ogg == nullptr) {
    return fail(std::string("decoding click.ogg: ") + Mix_GetError());
  }
  // Kept in a named variable because SDL_RWFromConstMem reads this memory in place without copying
  // it. The final 1 in the load call makes SDL_mixer close the stream.
  const auto wav_bytes = silent_wav();
  Mix_Chunk* wav =
      Mix_LoadWAV_RW(SDL_RWFromConstMem(wav_bytes.data(), static_cast<int>(wav_bytes.size())), 1);
  if (wav == nullptr) {
    return fail(std::string("decoding a WAV: ") + Mix_GetError());
  }
  std::printf("mixer: SDL2_mixer %d.%d.%d, click.ogg %u bytes and a WAV of %u bytes decoded\n",
              SDL_MIXER_MAJOR_VERSION, SDL_MIXER_MINOR_VERSION, SDL_MIXER_PATCHLEVEL, ogg->alen,
              wav->alen);
  Mix_FreeChunk(wav);
  Mix_FreeChunk(ogg);
  Mix_CloseAudio();
  return true;
}

// Drops a ball onto a ground box for one second of 60 Hz steps; returns the
// ball's height at the end.
float drop_ball() {
  // The world keeps plain pointers to these four, so they are declared before it and destroyed
  // after it. Everything is local, so each call has a world of its own and can run on any thread.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
  world.setGravity(btVector3(0, -9.81f, 0));

  btBoxShape ground_shape(btVector3(10, 1, 10));
  // The box's half-height is 1 and its centre is at -1, which puts its top face at y = 0. Mass 0
  // makes the body static.
  btDefaultMotionState ground_motion(btTransform(btQuaternion::getIdentity(), btVector3(0, -1, 0)));
  btRigidBody ground(btRigidBody::btRigidBodyConstructionInfo(0, &ground_motion, &ground_shape));
  world.addRigidBody(&ground);

  btSphereShape ball_shape(0.5f);
  btVector3 inertia;
  ball_shape.calculateLocalInertia(1, inertia);
  // The centre starts at 3 m with a radius of 0.5 m, so the ball falls 2.5 m before it touches the
  // ground.
  btDefaultMotionState ball_motion(btTransform(btQuaternion::getIdentity(), btVector3(0, 3, 0)));
  btRigidBody ball(btRigidBody::btRigidBodyConstructionInfo(1, &ball_motion, &ball_shape, inertia));
  world.addRigidBody(&ball);

  // Each call passes exactly one fixed step and allows one substep, so the result does not depend
  // on the clock.
  for (int i = 0; i < 60; ++i)
    world.stepSimulation(1.0f / 60.0f, 1, 1.0f / 60.0f);
  const float height = ball.getWorldTransform().getOrigin().getY();
  // The bodies are declared after the world and so are destroyed before it; they are taken out
  // first so that it holds no pointer to a dead body.
  world.removeRigidBody(&ball);
  world.removeRigidBody(&ground);
  return height;
}

bool check_physics() {
  const float here = drop_ball();
  // A height the ball cannot end at, so a worker that never wrote its result would fail the
  // comparison.
  float there = -100;
  std::thread worker([&there] { there = drop_ball(); });
  // The join also orders the worker's write to `there` before the read below.
  worker.join();
  // Free fall from 3 m reaches the ground (the ball's centre at 0.5 m) in 0.7 s.
  if (here > 0.7f || here < 0.3f)
    return fail("the ball ends at height " + std::to_string(here));
  // Compared exactly: both runs take the same steps from the same start, so even a rounding
  // difference counts as a failure.
  if (there != here)
    return fail("the worker thread's ball ends elsewhere: " + std::to_string(there));
  std::printf("physics: Bullet %d, ball at rest at %.3f m on the main thread and on a worker\n",
              btGetVersion(), here);
  return true;
}

bool check_store() {
  if (sqlite3_threadsafe() == 0)
    return fail("SQLite was built without thread safety");
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK)
    return fail("sqlite3_open(:memory:)");
  // Closes the database on every return from here on. sqlite3_close refuses while a statement is
  // still open, so both statements are finalized before the function ends.
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> close_db(db, sqlite3_close);
  char* error = nullptr;
  if (sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT)", nullptr, nullptr,
                   &error) != SQLITE_OK) {
    // The text belongs to SQLite, so it is copied before it is freed.
    const std::string message = error ? error : "?";
    sqlite3_free(error);
    return fail("CREATE TABLE: " + message);
  }
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES (?1, ?2)", -1, &insert, nullptr);
  // Parameters are numbered from 1. SQLITE_STATIC makes SQLite use the text without copying it,
  // which suits literals, and -1 means up to the terminator.
  sqlite3_bind_text(insert, 1, "level", -1, SQLITE_STATIC);
  sqlite3_bind_text(insert, 2, "7", -1, SQLITE_STATIC);
  // An INSERT returns no rows, so success is SQLITE_DONE, not SQLITE_ROW. The result is kept and
  // judged after the clean-up.
  const int inserted = sqlite3_step(insert);
  sqlite3_finalize(insert);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &select, nullptr);
  sqlite3_bind_text(select, 1, "level", -1, SQLITE_STATIC);
  std::string value;
  if (sqlite3_step(select) == SQLITE_ROW) {
    // Copied at once, since the column's text is gone after sqlite3_finalize. Without a row
    // `value` stays empty and fails the test below.
    value = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
  }
  sqlite3_finalize(select);
  if (inserted != SQLITE_DONE || value != "7")
    return fail("SQLite read back '" + value + "'");
  std::printf("store: SQLite %s, in memory, a row written and read back\n", sqlite3_libversion());
  return true;
}

bool check_ui(SDL_Window* window, SDL_GLContext context) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  // A null name stops ImGui from reading or writing its layout file.
  ImGui::GetIO().IniFilename = nullptr;
  if (!ImGui_ImplSDL2_InitForOpenGL(window, context))
    return fail("ImGui_ImplSDL2_InitForOpenGL");
  if (!ImGui_ImplOpenGL3_Init("#version 300 es"))
    return fail("ImGui_ImplOpenGL3_Init");
  // Both backends start their frame before ImGui::NewFrame, which needs the display size and time
  // step the SDL one supplies.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  // A window of a given size: one left to size itself stays hidden in its first frame.
  ImGui::SetNextWindowPos(ImVec2(10, 10));
  ImGui::SetNextWindowSize(ImVec2(240, 60));
  ImGui::Begin("smoke");
  ImGui::Text("hello from the web build");
  ImGui::End();
  ImGui::Render();
  ImDrawData* draw = ImGui::GetDrawData();
  ImGui_ImplOpenGL3_RenderDrawData(draw);
  // The error and the vertex count are read before the teardown: the draw data goes with the ImGui
  // context, and the shutdown makes GL calls of its own.
  const GLenum gl_error = glGetError();
  const int vertices = draw->TotalVtxCount;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  if (vertices == 0)
    return fail("the ImGui frame drew nothing");
  if (gl_error != GL_NO_ERROR)
    return fail("GL error " + std::to_string(gl_error) + " drawing ImGui");
  std::printf("ui: Dear ImGui %s, one frame of %d vertices drawn\n", IMGUI_VERSION, vertices);
  return true;
}

}  // namespace

int main() {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // The window check comes first because it starts SDL's video and audio and makes the context the
  // others use. && stops at the first failure, so one FAIL line is printed.
  const bool passed = check_window(window, context) && check_ui(window, context) && check_mixer() &&
                      check_physics() && check_store();
  // The context goes before its window. Either is still null if the window check failed before
  // creating it.
  if (context != nullptr)
    SDL_GL_DeleteContext(context);
  if (window != nullptr)
    SDL_DestroyWindow(window);
  SDL_Quit();
  if (!passed)
    return 1;
  std::printf("ok\n");
  return 0;
}
