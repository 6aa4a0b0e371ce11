#pragma once

#include "app/storage/db_file.h"
#include "app/storage/storage_hooks.h"

namespace ozu {

// Audio and battle settings shared by every account on the device: one row with id 0.
class Settings {
public:
    Settings(DbFile& file, const StorageHooks& hooks);

    double battleSpeed = 1;  // the factor; stored times ten
    bool isAutoBattle = false;
    bool isAutoBoss = false;
    int backgroundMusicOn = 1;
    int soundEffectOn = 1;
    bool screenRotation = true;
    bool powerSavingMode = false;
    int battleMusicOn = 1;
    int battleSoundOn = 1;
    int battleEffectOn = 1;

    void setBattleSpeed(double speed);
    void setAutoBattle(bool autoBattle);
    void setAutoBoss(bool autoBoss);
    void setBattleEffectOn(int effectOn);
    // Take effect on the volume at once; a caller that wants them kept calls persist.
    void setBakgroundMusic(bool musicOn);
    void setSoundEffect(bool soundOn);
    void setBattleMusic(bool musicOn) { battleMusicOn = musicOn ? 1 : 0; }
    void setBattleSound(bool soundOn) { battleSoundOn = soundOn ? 1 : 0; }

    int getSoundEffect() const { return soundEffectOn; }
    int getBackgroudMusicOn() const { return backgroundMusicOn; }
    int getBattleMusicOn() const { return battleMusicOn; }
    int getBattleSoundOn() const { return battleSoundOn; }
    int getBattleEffectOn() const { return battleEffectOn; }
    int getAutoBattle() const { return isAutoBattle ? 1 : 0; }
    double getBattleSpeed() const { return battleSpeed; }

    void persist();
    void reset() { load(); }

private:
    void load();

    DbFile& file_;
    const StorageHooks& hooks_;
    bool loaded_ = false;
};

}  // namespace ozu
