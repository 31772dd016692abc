// content_builder: makes the sample content of the game from content/artworks and the emoji
// font, deterministically.
//
//   content_builder --sources <content folder> --packaged <packaged data folder>
//                   --stage <bundle staging folder> [--font <emoji font>] [--jobs N]
//
// Writes into the packaged folder: Resources/ (gem catalogue, the cuts' meshes named by cut,
// offline artwork data, database checksum, collection and release-override resources, the
// game background's and the gameplay tips' pictures, the notifications' small icon),
// Sdk/ (the ad stand-in's sample ads), ContentServer/ (what the local content server serves: modelsV2/, previews/, byNumbers/,
// banners/, ping.txt, and the sample answers of content/server/: api/start.json) and StressArtworks/ (the same tree for the boards of 10,000 and 40,000
// slots that benchmarks and tests use, outside the library); into the staging folder: database/FullDB, gems/<gem id>.texarray (the
// gem's texture array), gems/<gem id>_shadow.png and embosses/<name>.png, packed into the
// "database", "gems" and "embosses" bundles by the bundle packer.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

#include "engine/io/base64.h"
#include "engine/io/deflate.h"
#include "engine/io/json.h"
#include "engine/io/md5.h"
#include "engine/render/image_codec.h"
#include "tools/content_builder/app_icons.h"
#include "tools/content_builder/content_db.h"
#include "tools/content_builder/content_plan.h"
#include "tools/content_builder/cut_meshes.h"
#include "tools/content_builder/cuts.h"
#include "tools/content_builder/gem_frames.h"
#include "tools/content_builder/notification_icon.h"
#include "tools/content_builder/pictures.h"
#include "tools/content_builder/sources.h"
#include "tools/content_builder/share_pictures.h"
#include "tools/content_builder/tip_pictures.h"

namespace fs = std::filesystem;
using namespace ContentBuilder;
using Engine::Json::Value;

namespace {

void WriteFile(const fs::path& path, const void* data, size_t size) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}
void WriteText(const fs::path& path, const std::string& text) { WriteFile(path, text.data(), text.size()); }
void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) { WriteFile(path, bytes.data(), bytes.size()); }

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> Jpeg(const Image& image) {
  const auto rgb = image.Rgb24({1, 1, 1});
  return Engine::Render::EncodeJpeg(image.width, image.height, Engine::TextureFormat::RGB24, rgb.data(), 75);
}
std::vector<uint8_t> Png(const Image& image) {
  return Engine::Render::EncodePng(image.width, image.height, Engine::TextureFormat::RGBA32, image.rgba.data());
}

double Round(double v, double k) { return std::round(v * k) / k; }

// Runs work(i) for every i below count on `jobs` threads; the first failure is thrown again
// after all have ended, with label(i) in front.
template <class Work, class Label>
void ParallelFor(size_t count, int jobs, Work work, Label label) {
  std::atomic<size_t> next{0};
  std::mutex failureMutex;
  std::string failure;
  std::vector<std::thread> workers;
  for (int j = 0; j < jobs; ++j)
    workers.emplace_back([&] {
      for (size_t i; (i = next++) < count;) {
        try {
          work(i);
        } catch (const std::exception& e) {
          std::lock_guard lock(failureMutex);
          if (failure.empty()) failure = label(i) + ": " + e.what();
        }
      }
    });
  for (std::thread& worker : workers) worker.join();
  if (!failure.empty()) throw std::runtime_error(failure);
}

std::string Compressed(const std::string& text) { return Engine::Base64::Encode(Engine::Deflate::Compress(text)); }

// One artwork made: its rows and its packed data.
struct Made {
  std::vector<ArtworkRow::Level> levels;
  std::string drawingModel;                           // base64 of the deflated geometry
  std::vector<std::pair<std::string, std::string>> colorModels;  // level id -> base64 of the deflated steps
  Image thumbnail;
};

class Builder {
 public:
  Builder(const Palette& palette, const EmojiFont& font, fs::path server)
      : palette_(palette), font_(font), server_(std::move(server)) {}

  Made Build(const ArtworkPlan& art) {
    const float side = 800;
    Image picture;
    {
      std::lock_guard lock(fontMutex_);  // the font renderer is not thread-safe
      picture = art.codepoint ? font_.Render(art.codepoint, 256) : Procedural(art.source.substr(5), art.seed, 256);
    }
    std::vector<SlotSpec> slots;
    switch (art.layout) {
      case LayoutKind::Mosaic: slots = MosaicSlots(side, art.spacing, art.cuts, art.rotation, art.seed); break;
      case LayoutKind::Rings: slots = RingSlots(side, art.spacing, art.cuts, art.seed); break;
      case LayoutKind::Grid:
      case LayoutKind::CompactGrid: slots = GridSlots(art.gridSize); break;
    }
    std::vector<Rgb> colours;
    std::vector<SlotSpec> kept;
    for (const SlotSpec& slot : slots) {
      const Sample sample = SampleSlot(picture, side, slot);
      if (art.layout == LayoutKind::CompactGrid) {
        colours.push_back(Mix(art.background, sample.colour, sample.alpha));
        kept.push_back(slot);
      } else if (sample.alpha >= 0.5f) {
        colours.push_back(sample.colour);
        kept.push_back(slot);
      }
    }
    if (kept.empty()) throw std::runtime_error(art.id + " has no slot");

    Value geometry = Value::object();
    geometry["viewBox"] = Value::array({side, side});
    if (art.layout == LayoutKind::CompactGrid) {
      geometry["grid"] = Value::object({{"size", art.gridSize}});
    } else {
      Value list = Value::array();
      for (const SlotSpec& slot : kept)
        list.push_back(Value::object({{"e", slot.e},
                                      {"t", Round(slot.t, 10000)},
                                      {"s", Round(slot.s, 10000)},
                                      {"p", Value::array({Round(slot.p.x, 100), Round(slot.p.y, 100)})}}));
      geometry["slots"] = list;
    }
    Made made;
    made.drawingModel = Compressed(Engine::Json::Write(geometry));
    WriteBytes(server_ / "previews" / (art.id + ".jpg"), Jpeg(RenderBoard(kept, side, nullptr, art.picturePixels)));

    for (size_t level = 0; level < art.levels.size(); ++level) {
      std::vector<Rgb> levelColours;
      for (Rgb c : colours) levelColours.push_back(LevelColour(c, static_cast<int>(level)));
      const std::vector<Step> steps = PaintSteps(kept, levelColours, palette_, art.levels[level]);
      const std::string levelId = LevelId(art.id, level);
      CheckDistinctKeys(levelId, steps);
      made.colorModels.push_back({levelId, Compressed(StepListText(steps))});
      // The painted level: every slot in its step's gem colour.
      std::vector<Rgb> painted(kept.size());
      for (const Step& step : steps)
        for (int slot : step.slots) painted[static_cast<size_t>(slot)] = palette_.Find(BareKey(step.rawKey))->colour;
      Image board = RenderBoard(kept, side, &painted, art.picturePixels);
      WriteBytes(server_ / "byNumbers" / art.id / (levelId + ".jpg"), Jpeg(board));
      if (level == 0) made.thumbnail = board;
      made.levels.push_back({levelId, level == 0, BareKey(steps.front().rawKey)});
    }
    Value package = Value::object();
    package["drawing_model"] = made.drawingModel;
    Value colorModels = Value::object();
    for (const auto& [id, data] : made.colorModels) colorModels[id] = data;
    package["color_models"] = colorModels;
    WriteText(server_ / "modelsV2" / (art.id + ".json"), Engine::Json::Write(package));
    return made;
  }

 private:
  const Palette& palette_;
  const EmojiFont& font_;
  fs::path server_;
  std::mutex fontMutex_;
};

// The daily artworks' emoji: every glyph of the pictographic blocks that renders, in a seeded
// order.
std::vector<uint32_t> DailyEmoji(const EmojiFont& font) {
  std::vector<uint32_t> all = font.Available(0x1F300, 0x1FAFF);
  uint32_t state = 20241101;
  for (size_t i = all.size(); i > 1; --i) {
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;
    std::swap(all[i - 1], all[state % i]);
  }
  return all;
}

int Usage() {
  std::cerr << "usage: content_builder --sources <dir> --packaged <dir> --stage <dir> [--font <ttf>] [--jobs N]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path sources, packaged, stage;
  std::string fontPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--sources") sources = argv[i + 1];
    else if (arg == "--packaged") packaged = argv[i + 1];
    else if (arg == "--stage") stage = argv[i + 1];
    else if (arg == "--font") fontPath = argv[i + 1];
    else if (arg == "--jobs") jobs = std::max(1, std::atoi(argv[i + 1]));
    else return Usage();
  }
  if (sources.empty() || packaged.empty() || stage.empty()) return Usage();

  try {
    const auto started = std::chrono::steady_clock::now();
    const fs::path resources = packaged / "Resources";
    const fs::path server = packaged / "ContentServer";
    const fs::path stress = packaged / "StressArtworks";
    fs::remove_all(server);
    fs::remove_all(stress);
    fs::remove_all(stage / "database");
    fs::remove_all(stage / "gems");
    fs::remove_all(stage / "embosses");

    // The gem catalogue and the gem sprites.
    const Palette palette;
    WriteText(resources / "gems_database.json", Engine::Json::Write(palette.GemsDatabase()));
    WriteText(resources / "common_properties.json", Engine::Json::Write(palette.CommonProperties()));
    const std::vector<GemSpec>& gems = palette.Gems();
    ParallelFor(gems.size(), jobs, [&](size_t i) {
      WriteBytes(stage / "gems" / (gems[i].key + ".texarray"), GemFrames(gems[i].cut, gems[i].colour)->Encode());
    }, [&](size_t i) { return gems[i].key; });
    for (const GemSpec& gem : gems) WriteBytes(stage / "gems" / (gem.key + "_shadow.png"), Png(ShadowSprite(gem.cut)));
    for (int cut = 0; cut < kCutCount; ++cut)
      WriteText(resources / (std::string(CutName(cut)) + ".json"), CutMesh(cut)->ToJson());
    // The loading screen's logo gem, a pink brilliant outside the catalogue, shown before any
    // gem bundle is loaded.
    WriteBytes(resources / "CircleLogoGem.bytes", GemFrames(1, Rgb{0.95f, 0.36f, 0.58f}, 4)->Encode());
    WriteBytes(resources / "CircleLogoGem_shadow.bytes", Png(ShadowSprite(1)));

    // Emboss sprites: "<cut>_<step>" for the rotation steps the board asks for, "1_0" alone for
    // brillant, and the variant "1" of every cut ("<cut>_0_1").
    for (int cut = 0; cut < kCutCount; ++cut) {
      const bool symmetric = cut == 0 || cut == 2 || cut == 4 || cut == 5 || cut == 8 || cut == 10;
      std::vector<int> steps = symmetric ? std::vector<int>{0, 1, 2, 11} : std::vector<int>{0, 1, 2, 8, 9, 10, 11};
      if (cut == 1) steps = {0};
      for (int step : steps)
        WriteBytes(stage / "embosses" / (std::to_string(cut) + "_" + std::to_string(step) + ".png"), Png(EmbossSprite(cut, step, false)));
      WriteBytes(stage / "embosses" / (std::to_string(cut) + "_0_1.png"), Png(EmbossSprite(cut, 0, true)));
    }
    for (int cut = 0; cut < kCutCount; ++cut)
      WriteBytes(resources / "EmbossesHighlight" / (std::to_string(cut) + "_0_background.bytes"), Png(HighlightSprite(cut)));
    WriteBytes(resources / "SparkleParticle.bytes", Png(SparklePicture()));
    WriteBytes(resources / "GameBackgroundPattern.bytes", Png(BackgroundPatternPicture()));
    WriteBytes(resources / "GameBackgroundNight.bytes", Png(BackgroundNightPicture()));
    // The overlays of a shared artwork: the game's address as a QR code, the logo and the title.
    WriteBytes(resources / "SparvoQRCode.bytes", Png(QrCodePicture("https://sparvo.example", 8)));
    WriteBytes(resources / "SparvoLogo.bytes", Png(LogoPicture()));
    WriteBytes(resources / "SparvoLogoTitle.bytes", Png(TitlePicture("/usr/share/fonts/truetype/dejavu/DejaVuSerif-BoldItalic.ttf")));
    const std::vector<Image> tips = TipPictures();
    for (size_t i = 0; i < tips.size(); ++i)
      WriteBytes(resources / ("tips-0" + std::to_string(i + 1) + ".bytes"), Png(tips[i]));
    for (const std::string& id : AppIconIds())
      WriteBytes(resources / "GridAppLinkIcons" / (id + ".bytes"), Png(AppIconPicture(id)));
    WriteBytes(resources / "mandala.bytes", Png(NotificationIconPicture()));

    // The artworks, made in parallel; everything after is written in plan order.
    const EmojiFont font(fontPath);
    const Value sourceDoc = Engine::Json::Parse(ReadText(sources / "artworks" / "artworks.json"));
    const ContentPlan plan = MakePlan(sourceDoc, DailyEmoji(font));
    Builder builder(palette, font, server);
    std::vector<Made> made(plan.artworks.size());
    ParallelFor(plan.artworks.size(), jobs, [&](size_t i) { made[i] = builder.Build(plan.artworks[i]); },
                [&](size_t i) { return plan.artworks[i].id; });
    // The stress boards, in a content-server tree of their own that no row of the library names.
    Builder stressBuilder(palette, font, stress);
    ParallelFor(plan.stress.size(), jobs, [&](size_t i) { stressBuilder.Build(plan.stress[i]); },
                [&](size_t i) { return plan.stress[i].id; });

    // The content database and its checksum.
    std::vector<ArtworkRow> rows;
    for (size_t i = 0; i < plan.artworks.size(); ++i) {
      const ArtworkPlan& art = plan.artworks[i];
      rows.push_back({art.id, art.category, art.releaseDate, art.status, art.bannerOrder, made[i].levels});
    }
    const fs::path database = stage / "database" / "FullDB";
    WriteContentDatabase(database, plan.categories, rows);
    const std::string bytes = ReadText(database);
    WriteText(resources / "FullDB_md5.txt", Engine::Md5Hex(bytes));

    // Offline data of the tutorial, collections and release overrides.
    Value offline = Value::object();
    for (size_t i = 0; i < plan.artworks.size(); ++i) {
      if (!plan.artworks[i].offline) continue;
      Value colors = Value::object();
      for (const auto& [id, data] : made[i].colorModels) colors[id] = data;
      offline[plan.artworks[i].id] = Value::object({{"model", made[i].drawingModel}, {"colors", colors}});
    }
    WriteText(resources / "offline_drawings_data.json", Engine::Json::Write(offline));
    Value banners = Value::array();
    for (const std::string& id : plan.collections) banners.push_back(Value::object({{"id", id}}));
    WriteText(resources / "ChinaBannerConfig.json", Engine::Json::Write(Value::object({{"banners", banners}})));
    auto override = [&](bool withStatus, int count) {
      Value entries = Value::array();
      for (int day = 0; day < count; ++day) {
        const ArtworkPlan& art = plan.artworks[static_cast<size_t>(day)];
        entries.push_back(Value::object(
            {{"dayOffset", day}, {"drawings", Value::array({Value::object({{"id", art.id}, {"status", "FREE"}})})}}));
      }
      return Value::object({{"overrideStatus", withStatus}, {"entries", entries}});
    };
    WriteText(resources / "DefaultDrawingsOverride.json", Engine::Json::Write(override(false, 3)));
    WriteText(resources / "NumberColoringDrawingsOverride.json", Engine::Json::Write(override(true, 3)));

    // Banner pictures: every banner category, every collection and the collections banner.
    std::vector<std::pair<std::string, Rgb>> bannerIds = {{"sparvo.collections", {0.98f, 0.14f, 0.43f}}};
    for (const CategoryRow& category : plan.categories) {
      const bool collection = std::find(plan.collections.begin(), plan.collections.end(), category.id) != plan.collections.end();
      if (!category.banner && !collection) continue;
      Rgb colour{0.5f, 0.5f, 0.5f};
      if (category.hexColor && category.hexColor->size() == 6) {
        const unsigned value = static_cast<unsigned>(std::stoul(*category.hexColor, nullptr, 16));
        colour = {((value >> 16) & 255) / 255.0f, ((value >> 8) & 255) / 255.0f, (value & 255) / 255.0f};
      }
      bannerIds.push_back({category.id, colour});
    }
    for (const auto& [id, colour] : bannerIds) {
      std::vector<Image> thumbnails;
      for (size_t i = 0; i < plan.artworks.size() && thumbnails.size() < 3; ++i)
        if (plan.artworks[i].category == id || id == "sparvo.collections") thumbnails.push_back(made[i].thumbnail);
      WriteBytes(server / "banners" / id / "unified_layout.png", Png(BannerPicture(colour, thumbnails)));
    }
    // The ad network stand-in's sample ads.
    WriteBytes(packaged / "Sdk" / "AdVideo.png", Png(AdVideoPicture(made.front().thumbnail)));
    WriteBytes(packaged / "Sdk" / "AdBanner.png", Png(AdBannerPicture(made.front().thumbnail)));
    // The shared preview of hidden artworks, and the connectivity probe.
    WriteBytes(server / "previews" / "mysterious_.jpg", Jpeg(BannerPicture({0.2f, 0.2f, 0.3f}, {}).FitSquare(192)));
    WriteText(server / "ping.txt", "OK\n");
    // The content server's sample answers (api/start.json), as written in the sources.
    fs::copy(sources / "server", server, fs::copy_options::recursive | fs::copy_options::overwrite_existing);

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "content_builder: " << palette.Gems().size() << " gems, " << plan.artworks.size() << " artworks in "
              << seconds << " s\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "content_builder: " << e.what() << "\n";
    return 1;
  }
}
