/*
 * Compares the wanted state with the actual one each frame and touches the source only when they
 * differ.
 */
#include "game/effects/BgMusic.h"

#include "engine/core/World.h"
#include "game/flow/Config.h"
#include "game/profile/PlayerData.h"

void BgMusic::update() {
    engine::SoundSource* s = source.get();
    if (!s) return;
    // Missing player data, missing configuration or an empty clip name all count as unwanted, so
    // they also stop a playing loop.
    const bool wanted =
        PlayerData::ins && PlayerData::ins->data.musicOn && Config::ins && !Config::ins->audios.bg.empty();
    engine::AudioOutput* out = world().audio();
    if (wanted && (!s->playing || playingOn_ != out)) {
        s->loop = true;
        s->clip = Config::ins->audios.bg;
        s->play();
        playingOn_ = out;
    } else if (!wanted && s->playing) {
        s->stop();
        playingOn_ = nullptr;
    }
}
