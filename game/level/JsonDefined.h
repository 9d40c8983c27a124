/*
 * Gives level code one spelling for each record key and a test for whether a string is such a key.
 * The constants are plain C strings, while All repeats them as string views for IsKey to search.
 * The two lists are kept in step by hand: a key added as a constant but not to All is reported as
 * unknown.
 */
#pragma once
// The key vocabulary of level records: the envelope keys and the keys of every object record. Records
// keep these short codes so that a level fits in a few 300-character pieces.
#include <string_view>

namespace game {

// The strings are the stored format, the constant names are not. A constant can be renamed freely,
// but changing its string means entries in existing records are no longer found under it. Keys
// used in the same record must also differ, or one entry would stand for two values.
struct JsonDefined {
  // Envelope (and the object's own "arq").
  static constexpr const char* LevelNumber = "lvn";  // read by nothing
  static constexpr const char* ActiveRequired = "arq";
  static constexpr const char* Direction = "dt";
  static constexpr const char* ConditionWin = "cdw";
  static constexpr const char* TargetNumber = "ntg";
  static constexpr const char* Data = "dat";

  // Common object keys.
  static constexpr const char* ObjectName = "obn";
  static constexpr const char* Position = "pos";
  static constexpr const char* Rotation = "rot";
  static constexpr const char* Scale = "scl";
  static constexpr const char* X = "x";
  static constexpr const char* Y = "y";
  static constexpr const char* Z = "z";

  // Sub-records.
  static constexpr const char* Sprite = "spt";
  static constexpr const char* BoxCollider = "bcd";
  static constexpr const char* SecondBoxCollider = "sbc";
  static constexpr const char* SubObject = "sgo";
  static constexpr const char* Offset = "ofs";
  static constexpr const char* Radius = "rdu";
  static constexpr const char* Size = "siz";
  static constexpr const char* Enabled = "eab";
  static constexpr const char* LayerName = "lio";     // sorting layer name
  static constexpr const char* OrderInLayer = "iil";

  // Kind keys.
  static constexpr const char* LayerCheck = "lyc";
  static constexpr const char* LayerBlock = "lyb";
  static constexpr const char* BlastRadius = "blr";
  static constexpr const char* BlastForce = "blf";
  static constexpr const char* NumberParticle = "npc";
  static constexpr const char* Trigger = "trg";
  static constexpr const char* MainObject = "mob";
  static constexpr const char* SpeedRotate = "srt";
  static constexpr const char* Force = "frc";
  static constexpr const char* DistanceCheck = "dtc";
  static constexpr const char* DistanceMove = "dtm";
  static constexpr const char* SpeedMove = "spm";
  static constexpr const char* SpeedArrow = "spa";
  static constexpr const char* IsRight = "irg";
  static constexpr const char* TimeScaleIn = "tsi";
  static constexpr const char* TimeScaleOut = "tso";
  static constexpr const char* TimeWait = "tiw";
  static constexpr const char* TimeMove = "tim";
  // Also the stem of the numbered keys that IsKey accepts without their being in All.
  static constexpr const char* Portal = "pt";
  static constexpr const char* Ropes = "rps";
  static constexpr const char* TransformChild = "tsn";
  static constexpr const char* IsThick = "itk";
  static constexpr const char* ImmuneActive = "iat";
  static constexpr const char* AngleSubBar = "asb";
  static constexpr const char* IsUseSpeed = "ius";
  static constexpr const char* AngleEachSubBar = "aes";
  static constexpr const char* SizeEachSubBar = "ses";
  static constexpr const char* CanJump = "cjp";
  static constexpr const char* CheckDown = "ckd";
  static constexpr const char* OnlySmallJump = "ojs";
  static constexpr const char* UpdateCheck = "udc";
  static constexpr const char* Percent = "pct";
  static constexpr const char* Mass = "mas";
  static constexpr const char* Text = "txt";
  static constexpr const char* CharacterSize = "crz";
  static constexpr const char* FontSize = "fts";

  // Every key above, for the level tool's "unknown key" check.
  static constexpr std::string_view All[] = {
      "lvn", "arq", "dt",  "cdw", "ntg", "dat", "obn", "pos", "rot", "scl", "x",   "y",   "z",   "spt",
      "bcd", "sbc", "sgo", "ofs", "rdu", "siz", "eab", "lio", "iil", "lyc", "lyb", "blr", "blf", "npc",
      "trg", "mob", "srt", "frc", "dtc", "dtm", "spm", "spa", "irg", "tsi", "tso", "tiw", "tim", "pt",
      "rps", "tsn", "itk", "iat", "asb", "ius", "aes", "ses", "cjp", "ckd", "ojs", "udc", "pct", "mas",
      "txt", "crz", "fts"};
  // Being constexpr, it can check a literal key at compile time as well as a key read at run time.
  static constexpr bool IsKey(std::string_view key) {
    // Whole strings are compared, so case counts and a prefix is not enough: "pos" passes, "Pos"
    // and "po" do not. The bare "pt" is accepted here, as the numbered form below asks for more
    // than two characters.
    for (std::string_view k : All)
      if (k == key) return true;
    // A portal's ends: "pt" and the end's number ("pt1", "pt2").
    if (key.size() > 2 && key.substr(0, 2) == Portal) {
      // The length test has left at least one character to look at. "pt1" and "pt12" pass and
      // "pt1a" stops at the letter. Only the form is checked, not the number, so "pt0" and "pt007"
      // pass too.
      for (char c : key.substr(2))
        if (c < '0' || c > '9') return false;
      return true;
    }
    // An empty key ends up here as well: All has no empty entry, and the length test keeps substr
    // from being reached.
    return false;
  }
};

}  // namespace game
