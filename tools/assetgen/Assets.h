// SPDX-License-Identifier: MIT
// What each part of the generator makes: the pictures, the sounds and the tune, before encoding.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "tools/assetgen/Bytes.h"
#include "tools/assetgen/Lettering.h"

namespace assetgen {

struct NamedImage {
  QString file;  // file name relative to the assets folder
  QImage image;  // Format_Indexed8
};

struct NamedSound {
  QString file;
  std::vector<double> samples;  // unnormalised, at kSampleRate
};

inline constexpr int kSampleRate = 22050;

// blank.bmp, pit.bmp, piece1.bmp to piece4.bmp and bluewave.bmp.
std::vector<NamedImage> makeCellBitmaps();
// pictures/*.png: splash, logo, pausedlogo, the seven previews and the icon at four sizes.
std::vector<NamedImage> makePictures(const Lettering& lettering);
// lines.wav, stackle.wav, level.wav and drop.wav.
std::vector<NamedSound> makeSounds();
// stackle.mid.
Bytes makeTune();
// pictures/icon.svg: the icon as a scalable drawing.
Bytes makeIconSvg();
// The contact sheet of every picture at 1x and 4x.
QImage makeContactSheet(const std::vector<NamedImage>& pictures, const Lettering& lettering);

}  // namespace assetgen
