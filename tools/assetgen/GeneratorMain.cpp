// SPDX-License-Identifier: MIT
// Entry point of the asset generator: writes every asset of the game and the contact sheet.
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "tools/assetgen/Assets.h"
#include "tools/assetgen/BmpWriter.h"
#include "tools/assetgen/WavWriter.h"

namespace {

// Builds the game's asset folder in one run from the command line. The arguments are parsed first,
// then the lettering is loaded, so a bad call or a missing font stops the run before any file is
// written. Bitmaps and pictures are each saved and also collected in one list, which the optional
// contact sheet shows at the end. Failures in the steps after parsing arrive as exceptions and end
// in one message and exit code 1.
const char* kUsage = "usage: stackle_assetgen --out ASSETS_DIR [--docs DOCS_DIR] [--fonts FONT_DIR]\n";

// Every sound reaches the same peak, a little below full scale.
constexpr double kPeak = 0.8;

void savePng(const QImage& image, const QString& path) {
  QImageWriter writer(path, "png");
  if (!writer.write(image)) throw std::runtime_error("cannot write " + path.toStdString());
}

void makeFolder(const QString& path) {
  if (!QDir().mkpath(path)) throw std::runtime_error("cannot create " + path.toStdString());
}

}  // namespace

int main(int argc, char** argv) {
  // Drawing text needs a GUI application, but never a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  QString out, docs, fonts = STACKLE_FONT_DIR;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    // An option given last, without a value, fails this test and falls through to the usage
    // message with exit code 2.
    if (args[i] == "--out" && hasValue)
      out = args[++i];
    else if (args[i] == "--docs" && hasValue)
      docs = args[++i];
    else if (args[i] == "--fonts" && hasValue)
      fonts = args[++i];
    else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (out.isEmpty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  try {
    const assetgen::Lettering lettering(fonts);
    // mkpath creates missing parents too, so this one call also provides the output folder itself,
    // which the bitmaps below are written to.
    makeFolder(out + "/pictures");

    std::vector<assetgen::NamedImage> sheet;
    for (const auto& cell : assetgen::makeCellBitmaps()) {
      assetgen::writeFile((out + "/" + cell.file).toStdString(), assetgen::encodeBmp8(cell.image));
      sheet.push_back(cell);
    }
    for (const auto& picture : assetgen::makePictures(lettering)) {
      savePng(picture.image, out + "/" + picture.file);
      sheet.push_back(picture);
    }
    for (const auto& sound : assetgen::makeSounds())
      assetgen::writeFile((out + "/" + sound.file).toStdString(),
                          assetgen::encodeWav16(sound.samples, assetgen::kSampleRate, kPeak));
    assetgen::writeFile((out + "/stackle.mid").toStdString(), assetgen::makeTune());
    assetgen::writeFile((out + "/pictures/icon.svg").toStdString(), assetgen::makeIconSvg());

    if (!docs.isEmpty()) {
      makeFolder(docs);
      savePng(assetgen::makeContactSheet(sheet, lettering), docs + "/assets.png");
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "stackle_assetgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
