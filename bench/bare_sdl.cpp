// Baseline for the game's CPU use: a bare SDL2 window of the game's size
// that only clears and presents, paced to 50 frames per second the way the
// game's flip paces itself (sleeping until 21 ms after the previous flip
// returned, never spinning). Runs for the seconds given, or until closed.
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 0.0;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare_sdl", 0, 0, 1024, 600, SDL_WINDOW_SHOWN);
  if (!window) return 1;
  // The renderer the game asks for in window mode.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return 1;

  using clock_type = std::chrono::steady_clock;
  const auto frame = std::chrono::milliseconds(21);
  const auto end = clock_type::now() + std::chrono::duration<double>(seconds);
  auto last_return = clock_type::now();
  bool running = true;
  while (running && (seconds <= 0.0 || clock_type::now() < end)) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (event.type == SDL_QUIT) running = false;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const auto due = last_return + frame;
    while (clock_type::now() < due) std::this_thread::sleep_until(due);
    last_return = clock_type::now();
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
