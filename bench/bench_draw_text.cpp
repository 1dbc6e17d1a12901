// Cost of a frame's texts: about 40 texts from the cache, and of a text
// rendered for the first time. SDL batches drawing, so each frame ends by
// reading one pixel back, which runs the batch (a flip would add the cost of
// presenting and copying the whole frame).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/screen.h"
#include "platform/screen_seam.h"
#include "platform/seam.h"
#include "platform/text.h"

namespace {
// Texts like those of a game frame: status line, caption, float texts.
std::vector<std::string> frame_texts() {
  std::vector<std::string> texts = {" Level: 12", "x5", "x10 = ( 12 / 3 )      SCORE: 230     Next BONUS: 500",
                                    " Key 'ESC' = PAUSE and MINI MENU"};
  for (int32_t i = 0; i < 36; ++i) texts.push_back("+" + number_to_text(10 + i));
  return texts;
}

void BM_frame_of_cached_texts(benchmark::State& state) {
  screen_open_windowed(0, 0, 0, 1024, 600);
  const std::vector<std::string> texts = frame_texts();
  const int32_t white = color_rgb(255, 255, 255);
  for (auto _ : state) {
    screen_clear(0);
    draw_start(screen_output());
    int32_t y = 0;
    for (const auto& text : texts) {
      draw_text_colors(10, y, text, white, 0);
      y = (y + 14) % 580;
    }
    draw_stop();
    benchmark::DoNotOptimize(seam_screen_pixel(0, 0, true));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
  screen_end();
}
BENCHMARK(BM_frame_of_cached_texts)->Unit(benchmark::kMicrosecond);

// Clearing alone, to set the texts' share of a frame against.
void BM_frame_clear_only(benchmark::State& state) {
  screen_open_windowed(0, 0, 0, 1024, 600);
  for (auto _ : state) {
    screen_clear(0);
    draw_start(screen_output());
    draw_stop();
    benchmark::DoNotOptimize(seam_screen_pixel(0, 0, true));
  }
  screen_end();
}
BENCHMARK(BM_frame_clear_only)->Unit(benchmark::kMicrosecond);

void BM_new_text(benchmark::State& state) {
  screen_open_windowed(0, 0, 0, 1024, 600);
  draw_start(screen_output());
  int32_t n = 0;
  for (auto _ : state) draw_text_colors(10, 10, "SCORE: " + number_to_text(++n), 0xffffff, 0);
  draw_stop();
  screen_end();
}
BENCHMARK(BM_new_text)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
  // Headless: SDL's offscreen driver with the software renderer.
  seam_enable();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
