/*
 * Gives the message ids compile-time names, pairs each number with its name as text in one table,
 * and offers two tests that sort an id by two of its bits. Table rows take their number from the
 * constant, so a renumbering carries over to them, while the text, the row order and the row count
 * must be kept in step by hand. The two tests look at the number alone and accept ids that have no
 * name here. They exclude each other, and an id may fail both, as the named ids below 32769 do.
 */
#pragma once

#include <array>
#include <string_view>

// Wire ids of every message exchanged with the game server. The numbers are the server's;
// docs/PROTOCOL.md lists them. The mask 0x9000 tells how a message travels.
namespace ozu::mid {

// The ids are plain int constants, so they can serve as case labels, and inline gives the program
// one definition however many sources include the header. Nothing stops two constants from sharing
// a value: that would compile, and would be reported only where both are labels of the same
// switch. The numbers up to 573 have holes; 2 and 8 to 16, for example, have no constant.
inline constexpr int RETRIEVE_TOKEN = 1;
inline constexpr int QUERY_SERVER_TIME = 3;
// The GM in this name has no bearing on isGMOperation: 4 & 0x9000 is 0, so the test is false.
// ASK_GM_QUESTION, 5, gives the same result. The route follows from the number, not from the
// wording.
inline constexpr int LOAD_GM_QUESTIONS = 4;
inline constexpr int ASK_GM_QUESTION = 5;
inline constexpr int LOAD_REGIONS = 6;
inline constexpr int LOAD_ANNOUNCE = 7;
// The numbering jumps from 7 to 17 here. A number in the hole, such as 12, matches no row of ALL,
// so code that looks up names needs an answer for ids it can't find.
inline constexpr int LOAD_PLAYER_INFO = 17;
inline constexpr int LOAD_USER_REGIONS = 18;
inline constexpr int NFGUIDE_SET = 19;
inline constexpr int LOAD_SCROLLS = 20;
inline constexpr int LOAD_ESSENCES = 21;
// 22, 24 and 25 on either side of this id have no constant, so the position in the list can't be
// computed from the number in this part; search ALL by id instead.
inline constexpr int EDIT_PLAYER_NAME = 23;
inline constexpr int SAVE_STORY = 26;
inline constexpr int USE_ENERGY_ITEM = 27;
// A name is written three times: here, as the number of its row in ALL, and as that row's text.
// The compiler ties the first two together, but the text is an ordinary string literal. A rename
// that forgets it still compiles, and the table goes on giving out the old spelling.
inline constexpr int DAILY_CONSUNME_LOAD = 28;
inline constexpr int DAILY_CONSUNME = 29;
inline constexpr int FUNCTION_CLICK = 30;
inline constexpr int BIND_SUCCESS = 31;
// 32 to 39 (0x20 to 0x27) form a run without holes, and 40 to 47 have no constant.
inline constexpr int LOAD_SHOP = 32;
inline constexpr int BUY_SHOP = 33;
inline constexpr int REFRESH_SHOP = 34;
// A shared prefix does not mean neighbouring numbers: SHOP_MAGIC_BUY and SHOP_MAGIC_REFRESH are
// 1350 and 1351, far from this 35. A range check around one of them would miss the others.
inline constexpr int SHOP_MAGIC_UNLOCK = 35;
inline constexpr int MARKET_BUY = 36;
inline constexpr int LOAD_SHOP_LIST = 37;
inline constexpr int CLOSE_SHOP = 38;
// Easily confused with SET_SKILL_LEVEL, which is 53. Both are plain int, so the compiler accepts
// either one where the other was meant.
inline constexpr int SET_ALL_SKILL_LEVEL = 39;
// Differs from LOAD_HEROS, 49, by one letter in the name and by one in the number. 48 to 59 are in
// use without a hole.
inline constexpr int LOAD_HERO = 48;
inline constexpr int LOAD_HEROS = 49;
inline constexpr int SUMMON_HERO = 50;
// POWERUP_RUNE, the other name with this prefix, is 1293, in the run that starts at 1001.
inline constexpr int POWERUP_HERO = 51;
inline constexpr int EVOLVE_HERO = 52;
inline constexpr int SET_SKILL_LEVEL = 53;
inline constexpr int SET_HERO_EQUIP = 54;
// The plural USE_EXP_ITEMS is a message of its own, 63. The two can't be swapped, although their
// names differ only in the last letter.
inline constexpr int USE_EXP_ITEM = 55;
inline constexpr int LOAD_SUMMON_INFO = 56;
inline constexpr int ONE_CLICK_JINJIE = 57;
inline constexpr int FUMO = 58;
inline constexpr int STONE_SUMMON_HERO = 59;
// 60 and 61 have no constant, so the numbering resumes at 62 and runs to 67.
inline constexpr int ONE_CLICK_EQUIP = 62;
inline constexpr int USE_EXP_ITEMS = 63;
inline constexpr int EXPAND_HERO_SLOTS = 64;
inline constexpr int LOAD_COLLECTED_HEROS = 65;
inline constexpr int DISMISS_HERO = 66;
inline constexpr int LOAD_HERO_PIECES = 67;
// 68 to 79 have no constant. 80 (0x50) opens an unbroken run that ends at 89.
inline constexpr int LOAD_RUNE = 80;
inline constexpr int LOAD_BACKPACK = 81;
// SELL_ITEMS, 86, and SELL_RUNES, 1336, are separate ids. A text search for SELL_ITEM also finds
// SELL_ITEMS, so match the whole word when tracing its uses.
inline constexpr int SELL_ITEM = 82;
inline constexpr int COMPOSE_ITEM = 83;
inline constexpr int EQUIP_RUNE = 84;
inline constexpr int UNEQUIP_RUNE = 85;
inline constexpr int SELL_ITEMS = 86;
inline constexpr int USE_MAGIC_ITEMS = 87;
inline constexpr int BACKPACK_SORT_TYPE = 88;
inline constexpr int SAVA_SORT_TYPE = 89;
// 90 to 95 are without a constant. The run from 96 (0x60) ends at 99, and 100 is free as well.
inline constexpr int USE_GOLDEN_HAND = 96;
inline constexpr int ADD_ENERGY = 97;
inline constexpr int SET_AVATAR_ID = 98;
inline constexpr int BUY_SKILL_POINT = 99;
// Stands alone between two holes: 100 below it and 102 to 111 above it.
inline constexpr int SHOW_EDIT_NAME_WINDOW = 101;
// 112 (0x70) to 123 are in use without a hole. The next named id after them is 144.
inline constexpr int LOAD_WORLD_MAP = 112;
// The namespace keeps this short name from clashing with other functions and variables, but not
// with macros, which ignore scopes. A macro called FIGHT defined ahead of this header would be
// substituted here and in the table row. SIGN, WISH and RECHARGE are just as exposed.
inline constexpr int FIGHT = 113;
// The plain name is 114, while ten longer names end in the same words, among them
// ARENA_FIGHT_RESULT, 1022, and WORLD_BOSS_FIGHT_RESULT, 1404. Comparing a whole string_view keeps
// them apart; a suffix or substring test would not.
inline constexpr int FIGHT_RESULT = 114;
inline constexpr int LOAD_TRIAL_INFOS = 115;
inline constexpr int RESET_CAMPAIGN = 116;
inline constexpr int SWEEP_CAMPAIGN = 117;
inline constexpr int GET_BONUS_AWARD = 118;
inline constexpr int GENERATE_PLAYER_NAME = 119;
inline constexpr int GET_COMMENT_AWARD = 120;
inline constexpr int SEND_OPERATION_LOG = 121;
inline constexpr int GET_MAXLEVEL = 122;
inline constexpr int CHALLENGEINFO = 123;
// 144 is 0x90, which must not be mistaken for the mask 0x9000: the set bits lie eight places
// lower, so 0x0090 & 0x9000 is 0 and both route tests are false.
inline constexpr int LOAD_BUILDING = 144;
// 145 to 571 have no constant. After this id and 573 the next named one is 1001.
inline constexpr int GET_DAILY_AWARD = 572;
inline constexpr int GET_HOURLY_COIN = 573;
// 1001 to 1412 are in use without a hole, 412 ids in a row, and within this run the names stand in
// byte order as well. 74 rows come before it in ALL, so the row index in this run is the id minus
// 927: 1001 gives 74. A new name can't be put in its alphabetical place by shifting the ids after
// it, because each shifted number would then denote another message on the wire.
inline constexpr int ABANDON_MISSION = 1001;
inline constexpr int ACCEPT_APPLY_TEAM = 1002;
inline constexpr int ACCEPT_FRIEND_FIGHT = 1003;
inline constexpr int ACCEPT_FRIEND_REQUEST = 1004;
inline constexpr int ACCEPT_HERO_MISSION = 1005;
inline constexpr int ACCEPT_TEACH_APPLY = 1006;
inline constexpr int ACTIVITIES = 1007;
inline constexpr int ACTIVITY_SELECT_AWARD = 1008;
inline constexpr int ADD_BLACK_LIST = 1009;
inline constexpr int ADD_COMMENT = 1010;
inline constexpr int ADD_COMMENT_PRAISE = 1011;
inline constexpr int ADD_FAVOR = 1012;
inline constexpr int ADD_FORUM_COMMENT = 1013;
inline constexpr int ADD_FORUM_LIKE = 1014;
inline constexpr int ANS_KITE_QUESTION = 1015;
inline constexpr int APPLY_RELATION = 1016;
inline constexpr int APPLY_REWARD = 1017;
inline constexpr int APPLY_TEAM = 1018;
inline constexpr int APPOINT_JOB_TEAM = 1019;
inline constexpr int ARENA_BUY_TICKET = 1020;
// ARENA_START_FIGHT is a different id, 1027. REARENA_FIGHT, 1301, and REARENA_START_FIGHT, 1307,
// form a similar pair under a prefix that contains ARENA, so a substring search for ARENA_FIGHT
// finds REARENA_FIGHT too.
inline constexpr int ARENA_FIGHT = 1021;
inline constexpr int ARENA_FIGHT_RESULT = 1022;
inline constexpr int ARENA_GET_RCORD_PLAYER_INFO = 1023;
inline constexpr int ARENA_MODE_RECORD_DETAIL = 1024;
inline constexpr int ARENA_REFRESH = 1025;
inline constexpr int ARENA_RESET_TIMER = 1026;
inline constexpr int ARENA_START_FIGHT = 1027;
inline constexpr int AWAKE_HERO = 1028;
inline constexpr int BEACH_ATTACK = 1029;
inline constexpr int BEACH_GIVE_UP = 1030;
inline constexpr int BUILDING_OUTPUT = 1031;
// Three ids use these two words: this one, CONFIRM_BUILDING_UPGRADE, 1055, and UPGRADE_BUILDING,
// 1399. The reversed word order is the only thing that tells the first from the last by name.
inline constexpr int BUILDING_UPGRADE = 1032;
inline constexpr int BUILIDNG_PARTNER = 1033;
inline constexpr int BUY_ATTACK_TIMES = 1034;
inline constexpr int BUY_AVATAR = 1035;
inline constexpr int BUY_CRIT = 1036;
inline constexpr int BUY_DRINK = 1037;
inline constexpr int BUY_EXCLUSIVE_SHOP = 1038;
inline constexpr int BUY_FUND = 1039;
inline constexpr int BUY_GIFT = 1040;
inline constexpr int BUY_LUCKY_COINS = 1041;
inline constexpr int BUY_PEAK_TIMES = 1042;
inline constexpr int CANCEL_APPLY_TEAM = 1043;
inline constexpr int CANCEL_EVOLVE_BUILDING = 1044;
inline constexpr int CANCEL_RENT_HERO = 1045;
inline constexpr int CANCEL_RENT_PET = 1046;
inline constexpr int CANCEL_REQUEST_FRIEND = 1047;
inline constexpr int CHANGE_AUTO_STATUS = 1048;
inline constexpr int CHANGE_CARDS_GROUP = 1049;
inline constexpr int CHANGE_PEAK_ENEMIES = 1050;
// Not a chat-room message by the mask: 1051 is 0x041B, and 0x041B & 0x9000 is 0. CHAT_TO_PLAYER,
// 32772, is one. Code that treats the two alike because of their names would pick the wrong route
// for one of them.
inline constexpr int CHAT_TO_FRIEND = 1051;
inline constexpr int CHECK_ACHIEVEMENT = 1052;
inline constexpr int CLEAR_BLACK_LIST = 1053;
inline constexpr int COMPOSE_SAKURA_ITEM = 1054;
inline constexpr int CONFIRM_BUILDING_UPGRADE = 1055;
inline constexpr int CONQUER_SCHOOL_FIGHT_RESULT = 1056;
inline constexpr int CREATE_TEAM = 1057;
inline constexpr int DELETE_FRIEND = 1058;
// Comes after DELETE_FRIEND because the run is in byte order, where the underscore (0x5F) follows
// the capital letters: at the fourth character E sorts before it. An editor that sorts underscores
// first would produce a different sequence.
inline constexpr int DEL_COMMENT = 1059;
inline constexpr int DENY_FRIEND_REQUEST = 1060;
inline constexpr int DENY_TEACH_APPLY = 1061;
inline constexpr int DISSOLUTION_TEAM = 1062;
inline constexpr int DISTRIBUTE_SURVIVORS = 1063;
inline constexpr int DO_DRINK = 1064;
inline constexpr int DRAGON_BOAT_BUY_TIMES = 1065;
inline constexpr int DRAGON_BOAT_END_BOAT = 1066;
inline constexpr int DRAGON_BOAT_LOAD_INFO = 1067;
inline constexpr int DRAGON_BOAT_START = 1068;
inline constexpr int END_BATTLE = 1069;
inline constexpr int EXCHANGE_DRINK = 1070;
inline constexpr int EXCHANGE_ITEMS = 1071;
inline constexpr int EXCHANGE_MATERIALS = 1072;
inline constexpr int FIREWORK_SEND = 1073;
inline constexpr int FIREWORK_TAKE_PHOTO = 1074;
inline constexpr int FRIEND_FIGHT_RECORD = 1075;
inline constexpr int GET_ACHIEVEMENT_AWARD = 1076;
inline constexpr int GET_ACTIVITY_REWARD = 1077;
inline constexpr int GET_ALL_SHOW_TYPE_INFOS = 1078;
inline constexpr int GET_BOARD_INFO = 1079;
// GET_BUILDING_LIST, 1081, LOAD_BUILDING, 144, and LOAD_ALL_BUILDING_INFO, 1167, are further ids
// with this word. GET and LOAD are parts of names only and carry no information about the number.
inline constexpr int GET_BUILDING_INFO = 1080;
inline constexpr int GET_BUILDING_LIST = 1081;
// 1082 has neither mask bit set, so isChatRoomMessage is false for it, whatever the name suggests.
inline constexpr int GET_CHAT_LOG = 1082;
inline constexpr int GET_CLASS_FINDING_LIST = 1083;
inline constexpr int GET_CLASS_INFO = 1084;
inline constexpr int GET_CLASS_MISSION_AWARD = 1085;
inline constexpr int GET_COMMENT_LIST = 1086;
inline constexpr int GET_CONQUER_SCHOOL_INFO = 1087;
inline constexpr int GET_CONQUER_SCHOOL_REPORT = 1088;
inline constexpr int GET_CONQUER_SCHOOL_REPORT_LIST = 1089;
inline constexpr int GET_DATA_TEAM = 1090;
inline constexpr int GET_DAY_HUOYUE_AWARD = 1091;
inline constexpr int GET_EXCHANGE_AWARD = 1092;
// This name is also the beginning of the next one, GET_HERO_ACT_AWARD, 1094. A lookup that accepts
// a prefix match would stop here for both.
inline constexpr int GET_HERO_ACT = 1093;
inline constexpr int GET_HERO_ACT_AWARD = 1094;
inline constexpr int GET_HERO_DIALOG = 1095;
inline constexpr int GET_HERO_MISSION_AWARD = 1096;
inline constexpr int GET_HERO_TALK_AWARD = 1097;
inline constexpr int GET_INVITE_AWARD = 1098;
inline constexpr int GET_LIBRARY_INFOS = 1099;
// Four ids end in MISSION_AWARD after different beginnings: GET_CLASS_MISSION_AWARD, 1085,
// GET_HERO_MISSION_AWARD, 1096, this one, 1100, and TAKE_MISSION_AWARD, 1381.
inline constexpr int GET_MISSION_AWARD = 1100;
inline constexpr int GET_MISSION_LIST = 1101;
inline constexpr int GET_OFFLINE_INFO = 1102;
inline constexpr int GET_ONLINE_GIFT_AWARD = 1103;
inline constexpr int GET_ONLINE_GIFT_INFO = 1104;
inline constexpr int GET_PARTNER_MISSION = 1105;
inline constexpr int GET_PEAK_INFO = 1106;
inline constexpr int GET_PLAYER_CARD_INFO = 1107;
inline constexpr int GET_PRACTICE_INFO = 1108;
inline constexpr int GET_PRAISE_LIST = 1109;
inline constexpr int GET_REARENA_INFO = 1110;
inline constexpr int GET_REARENA_PARTNERS = 1111;
// LOAD_RECOMMEND_FRIENDS, 1202, is a second id with the same ending, and each has its own row in
// ALL. Neither is an alias of the other, so a handler for one does not cover both.
inline constexpr int GET_RECOMMEND_FRIENDS = 1112;
inline constexpr int GET_RECYCLE_INFO = 1113;
inline constexpr int GET_SCHOOL_STORY_REWARD = 1114;
inline constexpr int GET_SELF_GUILD = 1115;
inline constexpr int GET_SHOWCASE_DETAIL = 1116;
inline constexpr int GET_TEA_TALK_INFO = 1117;
inline constexpr int GET_VIP_AWARD = 1118;
inline constexpr int GET_WEEK_HUOYUE_AWARD = 1119;
inline constexpr int GRAB_GIFT_PACKETS = 1120;
inline constexpr int GRAB_KITES = 1121;
inline constexpr int GRAB_RED_ENVELOPE = 1122;
// The names from here to 1139 all begin with GUILD_, but the prefix is not confined to this range:
// GUILD_BROADCAST, GUILD_ALLY and GUILD_FIGHT_NOTICE lie above 32768 and count as chat-room
// messages.
inline constexpr int GUILD_CHAPTER_DAMAGE_RANK = 1123;
inline constexpr int GUILD_DISTRIBUTE_RECORD = 1124;
inline constexpr int GUILD_FIGHT_PREPARE = 1125;
inline constexpr int GUILD_FIGHT_RESULT = 1126;
inline constexpr int GUILD_RANK = 1127;
inline constexpr int GUILD_START_FIGHT = 1128;
inline constexpr int GUILD_WAR_ADD_TEAM = 1129;
inline constexpr int GUILD_WAR_CHANGE_PATH = 1130;
inline constexpr int GUILD_WAR_ENROLL = 1131;
inline constexpr int GUILD_WAR_FIGHT_LIST = 1132;
inline constexpr int GUILD_WAR_INFO = 1133;
inline constexpr int GUILD_WAR_LOAD_PATH = 1134;
// GUILD_FIGHT_NOTICE is 33032 and passes isChatRoomMessage; this id, 1135, does not. The two
// similar names therefore belong to different routes.
inline constexpr int GUILD_WAR_NOTICE = 1135;
inline constexpr int GUILD_WAR_RANK = 1136;
inline constexpr int GUILD_WAR_RED_POINT = 1137;
inline constexpr int GUILD_WAR_REPLAY = 1138;
inline constexpr int GUILD_WAR_UPDATE_FORCE = 1139;
// Falls outside a search for names that begin with GUILD_, because its fifth letter is F. That
// letter also puts it after the whole GUILD_ group in byte order.
inline constexpr int GUILF_ALL_SERVER_DAMAGE_RANK = 1140;
inline constexpr int HIDE_SUB_TYPE = 1141;
inline constexpr int IGNORE_FRIEND_REQUEST = 1142;
inline constexpr int ILLUSION_BUY_TIMES = 1143;
inline constexpr int ILLUSION_LOAD_INFO = 1144;
inline constexpr int ILLUSION_RANK_LIST = 1145;
inline constexpr int INCUBUS_BUY_TIMES = 1146;
inline constexpr int INCUBUS_LOAD_INFO = 1147;
inline constexpr int INCUBUS_SWEEP = 1148;
inline constexpr int INDIEGOGO_GET_FUNDING_INFO = 1149;
inline constexpr int INDIEGOGO_GET_INFO_BY_ID = 1150;
inline constexpr int INDIEGOGO_INVEST_FUNDING = 1151;
inline constexpr int INDIEGOGO_RELEASE_FUNDING = 1152;
inline constexpr int INSCRIPTION_ABANDON_REBUILD = 1153;
inline constexpr int INSCRIPTION_INSERT = 1154;
inline constexpr int INSCRIPTION_MAKE = 1155;
inline constexpr int INSCRIPTION_REBUILD = 1156;
inline constexpr int INSCRIPTION_REMOVE = 1157;
inline constexpr int INSCRIPTION_RESOLVE = 1158;
inline constexpr int INSCRIPTION_SAVE_REBUILD = 1159;
inline constexpr int INVITE_FRIEND_FIGHT = 1160;
inline constexpr int ISOLATE_ROOM_CURE = 1161;
inline constexpr int ISOLATE_ROOM_INFO = 1162;
inline constexpr int ISOLATE_ROOM_RELEASE = 1163;
inline constexpr int KICK_TEAM = 1164;
inline constexpr int LEAVE_TEAM = 1165;
// 1166 to 1214 all carry the LOAD_ prefix, 49 ids in a row. The range can't stand for the prefix,
// though, since LOAD_REGIONS, 6, LOAD_SHOP, 32, and other low ids carry it too.
inline constexpr int LOAD_ACHIEVEMENT_INFO = 1166;
inline constexpr int LOAD_ALL_BUILDING_INFO = 1167;
inline constexpr int LOAD_ALL_TEAMS = 1168;
// Placed after LOAD_ALL_TEAMS, 1168, by byte order: the names part at the character after TEAM,
// where S (0x53) is less than the underscore (0x5F).
inline constexpr int LOAD_ALL_TEAM_HEROS = 1169;
// PLAYER_LOAD_APPLY_LIST_TEAM, 1285, contains this whole name, so a plain text search for the
// shorter one also finds the longer.
inline constexpr int LOAD_APPLY_LIST_TEAM = 1170;
inline constexpr int LOAD_ARENA = 1171;
inline constexpr int LOAD_ARENA_AT_BEGIN = 1172;
inline constexpr int LOAD_ARENA_FIGHT_RECORDS = 1173;
inline constexpr int LOAD_ARENA_FIGHT_REPORT = 1174;
inline constexpr int LOAD_ARENA_PLAYER_LIST = 1175;
inline constexpr int LOAD_ARENA_RANK = 1176;
inline constexpr int LOAD_BATTLE_FORMATION = 1177;
inline constexpr int LOAD_CAN_RENT_PET_LIST = 1178;
// Despite the words CHAT_ROOM this id fails isChatRoomMessage: 1179 is 0x049B, and its bits under
// 0x9000 are clear. CHAT_ROOM_ENTERED, 32773 or 0x8005, passes.
inline constexpr int LOAD_CHAT_ROOM_INFO = 1179;
inline constexpr int LOAD_DRINK_INFO = 1180;
inline constexpr int LOAD_DUNGEON = 1181;
inline constexpr int LOAD_FRIENDS = 1182;
inline constexpr int LOAD_FRIEND_INFO = 1183;
inline constexpr int LOAD_FRIEND_REP_HEROS = 1184;
inline constexpr int LOAD_GET_REQUEST_PLAYERS = 1185;
inline constexpr int LOAD_GIFT_PACKETS_INFO = 1186;
inline constexpr int LOAD_GIFT_PACKETS_LOG = 1187;
inline constexpr int LOAD_GUILD_AWARD_LIST = 1188;
inline constexpr int LOAD_GUILD_CAMPAIGN_LIST = 1189;
inline constexpr int LOAD_GUILD_MAP = 1190;
inline constexpr int LOAD_GUILD_MAP_DETAIL = 1191;
inline constexpr int LOAD_INVITE_INFOS = 1192;
inline constexpr int LOAD_KITES_INFO = 1193;
inline constexpr int LOAD_KITES_LOG = 1194;
inline constexpr int LOAD_KITE_KING_INFO = 1195;
inline constexpr int LOAD_MAGIC_SHOP = 1196;
inline constexpr int LOAD_MAIL_LIST = 1197;
inline constexpr int LOAD_MARCH = 1198;
inline constexpr int LOAD_MARKET = 1199;
inline constexpr int LOAD_MULT_ACTIVITY = 1200;
inline constexpr int LOAD_PEAK_ARENA = 1201;
inline constexpr int LOAD_RECOMMEND_FRIENDS = 1202;
inline constexpr int LOAD_RED_ENVELOPE_INFO = 1203;
inline constexpr int LOAD_RED_ENVELOPE_LOG = 1204;
inline constexpr int LOAD_RENT_PET = 1205;
inline constexpr int LOAD_SEND_KITES_LOG = 1206;
inline constexpr int LOAD_SEND_REQUEST_PLAYERS = 1207;
inline constexpr int LOAD_SENT_HEROS = 1208;
inline constexpr int LOAD_SIGN_INFO = 1209;
inline constexpr int LOAD_SINGLE_ACTIVITY = 1210;
inline constexpr int LOAD_TEAM_BY_ID = 1211;
inline constexpr int LOAD_USED_PARTNER = 1212;
inline constexpr int LOAD_WISH_INFO = 1213;
inline constexpr int LOAD_YANWUCHANG_HERO_EXP = 1214;
// 1215 and 1216 are matched by 1217 and 1218, whose names add TWO. The offset between the
// counterparts is 2: LUCKY_CRYSTAL_DRAW at 1216 answers to LUCKY_CRYSTAL_TWO_DRAW at 1218.
inline constexpr int LUCKY_CRYSTAL_AWARD = 1215;
inline constexpr int LUCKY_CRYSTAL_DRAW = 1216;
inline constexpr int LUCKY_CRYSTAL_TWO_AWARD = 1217;
inline constexpr int LUCKY_CRYSTAL_TWO_DRAW = 1218;
inline constexpr int LVBU_BATTLE = 1219;
inline constexpr int LVBU_BUY_WALK = 1220;
inline constexpr int LVBU_EXCHANGE_ITEMS = 1221;
inline constexpr int LVBU_GIVE_UP_TEAM = 1222;
inline constexpr int LVBU_GO_FORWARD = 1223;
inline constexpr int LVBU_RANDOM_TEAM = 1224;
inline constexpr int LVBU_REPAIR = 1225;
inline constexpr int LVBU_SET_CURRENT_HERO = 1226;
inline constexpr int LVBU_SET_TEAM = 1227;
inline constexpr int LVBU_SUMMON = 1228;
// LV_ and LVBU_ are separate prefixes. The LVBU_ names come first, 1219 to 1228, since B sorts
// before the underscore. A test for names beginning with LV would take in both groups.
inline constexpr int LV_GET_BATTLE_REPORT = 1229;
inline constexpr int LV_GET_RECORD_LIST = 1230;
// The mixed case matters. C++ identifiers and string_view comparison both respect case, so looking
// up LOAD_JIGSAW_INFO in ALL finds nothing. Small letters sort after capitals and the underscore,
// which is why this name follows LV_GET_RECORD_LIST. Its row index is 1231 - 927, or 304.
inline constexpr int Load_Jigsaw_Info = 1231;
inline constexpr int MAIL_ONEKEY = 1232;
inline constexpr int MARCH_ADVANCE_SWEEP = 1233;
inline constexpr int MARCH_FIGHT_RESULT = 1234;
inline constexpr int MARCH_OPEN_BOX = 1235;
inline constexpr int MARCH_START_FIGHT = 1236;
// MESSAGE in a name doesn't select a route either. 1237 to 1239 have neither mask bit, whereas
// HERO_SUMMON_MESSAGE, 33026, has the upper one.
inline constexpr int MESSAGE_PUSH_ADD = 1237;
inline constexpr int MESSAGE_PUSH_REMOVE = 1238;
inline constexpr int MESSAGE_TEAM = 1239;
inline constexpr int MODIFY_INTRO = 1240;
inline constexpr int MODIFY_SHOW_CASE = 1241;
inline constexpr int MODIFY_SHOW_TYPES = 1242;
// The NEW_YEAR_ names fill 1243 to 1249, with one exception far away: NEW_YEAR_BLESSING is 33043
// and passes isChatRoomMessage.
inline constexpr int NEW_YEAR_BUY_BUFF = 1243;
inline constexpr int NEW_YEAR_FIGHT_RESULT = 1244;
inline constexpr int NEW_YEAR_MONSTER_AWARD = 1245;
inline constexpr int NEW_YEAR_MONSTER_BUY_TIMES = 1246;
inline constexpr int NEW_YEAR_MONSTER_EXCHANGE = 1247;
inline constexpr int NEW_YEAR_MONSTER_INFO = 1248;
inline constexpr int NEW_YEAR_START_FIGHT = 1249;
inline constexpr int NIAN_BOSS = 1250;
inline constexpr int NIAN_BOSS_BUY_TIMES = 1251;
inline constexpr int NIAN_BOSS_SWEEP = 1252;
inline constexpr int OPEN_BUILDING = 1253;
inline constexpr int OPEN_CHAPTER = 1254;
inline constexpr int OPEN_SAKURA_EVENT = 1255;
inline constexpr int PEAK_CHANGE_TEAMS = 1256;
inline constexpr int PEAK_FIGHT_RESULT = 1257;
inline constexpr int PEAK_PRE_FIGHT = 1258;
inline constexpr int PEAK_RECORDS = 1259;
inline constexpr int PEAK_REPORTS = 1260;
inline constexpr int PEAK_START_FIGHT = 1261;
// Stands ahead of PET_ADVANCE because S sorts before the underscore. A search for the prefix PET_
// misses it, as its fourth character is not an underscore.
inline constexpr int PETS_GET = 1262;
inline constexpr int PET_ADVANCE = 1263;
// Three neighbouring names contain SWEEP in different places: this one, 1264, PET_CAMPAIGN_SWEEP,
// 1272, and PET_CAMPAIGN_SWEEP_SUPER, 1273. The middle one is a prefix of the last.
inline constexpr int PET_CAMPAIGN_AWAKE_SWEEP = 1264;
inline constexpr int PET_CAMPAIGN_BATTLE_RESULT = 1265;
inline constexpr int PET_CAMPAIGN_BUY_SUPER = 1266;
inline constexpr int PET_CAMPAIGN_LOAD_INFO = 1267;
inline constexpr int PET_CAMPAIGN_RECORD_SWEEP_TIME = 1268;
inline constexpr int PET_CAMPAIGN_RED_POINT = 1269;
inline constexpr int PET_CAMPAIGN_RESTART = 1270;
inline constexpr int PET_CAMPAIGN_SAVE_SUPER = 1271;
inline constexpr int PET_CAMPAIGN_SWEEP = 1272;
inline constexpr int PET_CAMPAIGN_SWEEP_SUPER = 1273;
inline constexpr int PET_CLEAN_CD = 1274;
inline constexpr int PET_EQUIP = 1275;
inline constexpr int PET_EVOLVE = 1276;
inline constexpr int PET_FEED = 1277;
inline constexpr int PET_ONE_KEY_EQUIP = 1278;
inline constexpr int PET_ONE_KEY_UP = 1279;
inline constexpr int PET_SET_SHOW = 1280;
inline constexpr int PET_SUMMON = 1281;
inline constexpr int PET_UPGRADE_ALL_SKILL = 1282;
inline constexpr int PET_USE_EXP_ITEMS = 1283;
inline constexpr int PLAYER_CARD_ADD_PRAISE = 1284;
inline constexpr int PLAYER_LOAD_APPLY_LIST_TEAM = 1285;
inline constexpr int PLAYOFFS_BATTLE = 1286;
inline constexpr int PLAYOFFS_GET_GROUP_DETAILS = 1287;
inline constexpr int PLAYOFFS_GET_MATCH_LIST = 1288;
inline constexpr int PLAYOFFS_GET_PLAYOFF_INFO = 1289;
inline constexpr int PLAYOFFS_RECORD = 1290;
inline constexpr int PLAYOFFS_SET_DECLARATION = 1291;
inline constexpr int PLAYOFFS_SUPPORT = 1292;
inline constexpr int POWERUP_RUNE = 1293;
// Written in mixed case in the table text too, so a lookup must use exactly this form.
// Load_Jigsaw_Info, 1231, is its counterpart in spelling.
inline constexpr int Put_Jigsaw = 1294;
inline constexpr int QUERY_CHARGE_DATA = 1295;
inline constexpr int QUERY_FORUM_BY_PAGE = 1296;
inline constexpr int READ_DIALOG = 1297;
inline constexpr int READ_MAIL = 1298;
// PLAYER_NOTICE, 33031, is the one with the chat-room bit; this id has none of the mask bits.
inline constexpr int READ_NOTICE = 1299;
inline constexpr int REARENA_END_FIGHT = 1300;
inline constexpr int REARENA_FIGHT = 1301;
inline constexpr int REARENA_FIGHT_RECORDS = 1302;
inline constexpr int REARENA_FIGHT_REPORT = 1303;
inline constexpr int REARENA_LOAD_RANKS = 1304;
inline constexpr int REARENA_MATCH_ENEMY = 1305;
inline constexpr int REARENA_MODIFY_DEFENCE = 1306;
inline constexpr int REARENA_START_FIGHT = 1307;
inline constexpr int REDEEM_CODE = 1308;
// Follows REDEEM_CODE in byte order, since E comes before the underscore at the fourth character.
// The other ids of this kind say RED_ENVELOPE instead of RED_PACKET, so one search word doesn't
// find them all.
inline constexpr int RED_PACKET_LEAVE_MSG = 1309;
inline constexpr int REFUSE_APPLY_TEAM = 1310;
inline constexpr int REGION_BUY_TICKET = 1311;
inline constexpr int REGION_CASUAL_CANCEL_MATCH = 1312;
inline constexpr int REGION_CASUAL_GET_FIGHT_REPORT = 1313;
inline constexpr int REGION_CASUAL_GET_INFO = 1314;
inline constexpr int REGION_CASUAL_GET_RECORD_LIST = 1315;
inline constexpr int REGION_CASUAL_GET_RECORD_REPORT = 1316;
inline constexpr int REGION_CASUAL_MATCH_ENEMY = 1317;
inline constexpr int REGION_FIGHT_RESULT = 1318;
inline constexpr int REGION_RESET_TIMER = 1319;
inline constexpr int REJECT_FRIEND_FIGHT = 1320;
inline constexpr int REMOVE_BLACK_LIST = 1321;
inline constexpr int RENT_HERO = 1322;
inline constexpr int RENT_PET = 1323;
inline constexpr int REQUEST_FRIEND = 1324;
// RESET_CAMPAIGN is a separate, much lower id, 116. The two differ in both number range and final
// word.
inline constexpr int RESET_CHAPTER = 1325;
inline constexpr int RESET_CONQUER_SCHOOL = 1326;
inline constexpr int RESET_PEAK_TIME = 1327;
inline constexpr int RESTART_MARCH = 1328;
inline constexpr int SAKURA_FIGHT_RESULT = 1329;
// Spelled with DEFENSE, whereas REARENA_MODIFY_DEFENCE, 1306, and SET_DEFENCE_FORMATION, 1345, use
// DEFENCE. A search for one spelling leaves out names with the other.
inline constexpr int SAVE_ARENA_DEFENSE = 1330;
inline constexpr int SAVE_CLIENT_DATA = 1331;
inline constexpr int SAVE_TEAM = 1332;
inline constexpr int SEAL_HERO = 1333;
inline constexpr int SEARCH_PLAYER = 1334;
inline constexpr int SELECT_BOX_ITEM_AWARD = 1335;
inline constexpr int SELL_RUNES = 1336;
inline constexpr int SEND_GIFT_PACKETS = 1337;
inline constexpr int SEND_INVITE_CODE = 1338;
inline constexpr int SEND_KITES = 1339;
inline constexpr int SEND_RED_ENVELOPE = 1340;
inline constexpr int SEND_SOCIAL = 1341;
inline constexpr int SEND_SOCIAL_GIFT = 1342;
inline constexpr int SETTING_TEAM = 1343;
inline constexpr int SET_BOARD_HERO = 1344;
// Next to SET_FORMATION, 1346. An id that is off by one here still names a valid message, so such
// a slip would show up neither at compile time nor in a table lookup.
inline constexpr int SET_DEFENCE_FORMATION = 1345;
inline constexpr int SET_FORMATION = 1346;
inline constexpr int SET_LOCK_HERO = 1347;
inline constexpr int SET_MAIL_READ = 1348;
inline constexpr int SET_REP_HERO = 1349;
inline constexpr int SHOP_MAGIC_BUY = 1350;
inline constexpr int SHOP_MAGIC_REFRESH = 1351;
inline constexpr int SHOW_COMMENT_TIPS = 1352;
inline constexpr int SHUFFLE_SCRATCH_CARD = 1353;
// One of the shortest names, and the beginning of SIGN_UP_KITE_KING, 1355. Search with word
// boundaries.
inline constexpr int SIGN = 1354;
inline constexpr int SIGN_UP_KITE_KING = 1355;
inline constexpr int SINGLE_DAY_ACCEPT_FELLOW = 1356;
inline constexpr int SINGLE_DAY_ACCEPT_REMOVE = 1357;
// The text in ALL repeats this spelling letter for letter, as it does for
// SINGLE_DAY_FORCE_DELETE_PARTENER, 1363. A name lookup succeeds only with the same letters.
inline constexpr int SINGLE_DAY_ADD_PARTENER = 1358;
inline constexpr int SINGLE_DAY_APPLY_FELLOW = 1359;
inline constexpr int SINGLE_DAY_CANCEL_APPLY = 1360;
inline constexpr int SINGLE_DAY_DENY_REMOVE = 1361;
inline constexpr int SINGLE_DAY_FIGHT_RESULT = 1362;
inline constexpr int SINGLE_DAY_FORCE_DELETE_PARTENER = 1363;
inline constexpr int SINGLE_DAY_GET_APPLY_LIST = 1364;
inline constexpr int SINGLE_DAY_OPEN_MISSION = 1365;
inline constexpr int SINGLE_DAY_RANK_INFO = 1366;
inline constexpr int SINGLE_DAY_RECOMMEND_FELLOWS = 1367;
inline constexpr int SINGLE_DAY_REMOVE_FELLOW = 1368;
inline constexpr int SINGLE_DAY_SEARCH_PLAYERS = 1369;
inline constexpr int SINGLE_DAY_SELECT_TASK = 1370;
inline constexpr int SINGLE_DAY_START_FIGHT = 1371;
inline constexpr int SPEED_UP_BUILDING = 1372;
inline constexpr int START_BEACH = 1373;
inline constexpr int START_CONQUER_SCHOOL_FIGHT = 1374;
inline constexpr int START_SAKURA_FIGHT = 1375;
inline constexpr int STAR_TREASURE_BUY = 1376;
inline constexpr int STAR_TREASURE_INFO = 1377;
inline constexpr int STAR_TREASURE_NEXT = 1378;
inline constexpr int STAR_TREASURE_RECORD = 1379;
inline constexpr int STAR_TREASURE_RESTART = 1380;
inline constexpr int TAKE_MISSION_AWARD = 1381;
inline constexpr int TEA_TALK_CONFIRM_GIFT = 1382;
inline constexpr int TEA_TALK_PRESENT = 1383;
inline constexpr int TEA_TALK_QUEST = 1384;
inline constexpr int TERMINATE_RELATION = 1385;
inline constexpr int THIEF_BOSS_RANK = 1386;
inline constexpr int TREASURE_BUY_SP = 1387;
inline constexpr int TREASURE_FINISH_ONE_TEAM = 1388;
inline constexpr int TREASURE_GET_BATTLE_RECORD = 1389;
inline constexpr int TREASURE_GET_BATTLE_REPORT = 1390;
inline constexpr int TREASURE_LOAD_ALL_INFO = 1391;
inline constexpr int TREASURE_LOAD_INFO = 1392;
inline constexpr int TREASURE_LOAD_MATCH_INFO = 1393;
inline constexpr int TREASURE_LOAD_SP_INFO = 1394;
inline constexpr int TREASURE_LOG = 1395;
inline constexpr int TREASURE_SAVE_BATTLE_RESULT = 1396;
inline constexpr int TREASURE_SET_PARTNER = 1397;
inline constexpr int UPDATE_DES_TEAM = 1398;
inline constexpr int UPGRADE_BUILDING = 1399;
inline constexpr int WISH = 1400;
// The bare name heads six longer ones, 1402 to 1407. It has a number of its own and is not a base
// value from which the others are computed.
inline constexpr int WORLD_BOSS = 1401;
// WORLD_BOSS_BUY_TIMES, 1403, differs by the word CHALLENGE alone, and the two sit side by side.
inline constexpr int WORLD_BOSS_BUY_CHALLENGE_TIMES = 1402;
inline constexpr int WORLD_BOSS_BUY_TIMES = 1403;
inline constexpr int WORLD_BOSS_FIGHT_RESULT = 1404;
inline constexpr int WORLD_BOSS_GET_INFO = 1405;
inline constexpr int WORLD_BOSS_START_FIGHT = 1406;
inline constexpr int WORLD_BOSS_SWEEP = 1407;
inline constexpr int ZOMBIE_CLICK = 1408;
inline constexpr int ZOMBIE_INFO = 1409;
// Small first letters sort after Z in byte order, so this name and the next two close the run
// behind ZOMBIE_INFO. A sort that ignores case would scatter them among the others.
inline constexpr int get_recall_award = 1410;
inline constexpr int kITE_KING_VOTE = 1411;
// End of the unbroken run: row 1412 - 927, or 485, in ALL. The index formula for the run stops
// holding after this id.
inline constexpr int recall_friend = 1412;
// A single id between two wide holes, 1413 to 1843 and 1845 to 32768. 1844 is 0x0734, so it is
// also the highest named id that fails both route tests.
inline constexpr int UPLOAD_SPACE_AVATAR = 1844;
// From here on the ids have bit 15 set: 32769 is 0x8001, and 0x8001 & 0x9000 is 0x8000, which
// makes isChatRoomMessage true. They need more than a signed 16-bit integer, whose maximum is
// 32767; stored in one, 32769 becomes -32767 and no longer equals this constant. Use int, or an
// unsigned type of at least 16 bits.
inline constexpr int TCP_LOGIN = 32769;
// Has the chat-room bits as well, although nothing in the name says chat. Code that acts on
// isChatRoomMessage therefore gets login and heartbeat ids along with the talk itself.
inline constexpr int SOCKET_HEARTBEAT = 32770;
inline constexpr int SEND_CHAT_MESSAGE = 32771;
inline constexpr int CHAT_TO_PLAYER = 32772;
inline constexpr int CHAT_ROOM_ENTERED = 32773;
inline constexpr int CHAT_MESSAGE = 32774;
inline constexpr int CHAT_FROM_PLAYER = 32775;
// The name mirrors CHAT_TO_FRIEND, but that one is 1051 and lies outside the chat-room range,
// while this is 0x8008 and lies inside.
inline constexpr int CHAT_FROM_FRIEND = 32776;
// The mask takes this id for a chat-room message too: 32777 is 0x8009. An early branch on the mask
// would catch it before any later comparison with FORCE_RELOAD.
inline constexpr int FORCE_RELOAD = 32777;
inline constexpr int GUILD_BROADCAST = 32778;
inline constexpr int CLOSE_GUILD_CHAT = 32779;
// 0x800C ends the first group of this range. 32781 to 33023 have no constant, yet
// isChatRoomMessage is true for each of them, so passing the test doesn't prove that a name
// exists.
inline constexpr int GUILD_ALLY = 32780;
// 33024 is 0x8100. The ids from here to 33043 differ from the group above in bit 8, which the mask
// 0x9000 ignores, so both groups get the same answer from the route tests.
inline constexpr int GIFTBOX_MESSAGE = 33024;
inline constexpr int RUNE_MAX_MESSAGE = 33025;
// Distinct from SUMMON_HERO, 50. HERO_EVOLVE_MESSAGE, 33027, relates to EVOLVE_HERO, 52, in the
// same way: the words are turned round and only the higher number has the chat-room bit.
inline constexpr int HERO_SUMMON_MESSAGE = 33026;
inline constexpr int HERO_EVOLVE_MESSAGE = 33027;
inline constexpr int SECRET_DUNGEON_MESSAGE = 33028;
// Not a GM operation for isGMOperation, despite its name. 33029 is 0x8105, and masking leaves
// 0x8000 because bit 12 is clear; isChatRoomMessage is the test that accepts it.
inline constexpr int GM_BROADCAST = 33029;
inline constexpr int RECHARGE = 33030;
inline constexpr int PLAYER_NOTICE = 33031;
inline constexpr int GUILD_FIGHT_NOTICE = 33032;
// The BROCAST_SEND_ ids have counterparts without that first word in the low range:
// SEND_RED_ENVELOPE, 1340, SEND_GIFT_PACKETS, 1337, and SEND_KITES, 1339. The prefix therefore
// changes the route as well as the number, and dropping it by mistake still leaves a valid
// constant.
inline constexpr int BROCAST_SEND_RED_ENVELOPE = 33033;
inline constexpr int BROCAST_FINISH_RED_ENVELOPE = 33034;
inline constexpr int BROCAST_SEND_GIFT_PACKETS = 33035;
inline constexpr int BROCAST_FINISH_GIFT_PACKETS = 33036;
inline constexpr int BROCAST_SEND_KITES = 33037;
inline constexpr int BROCAST_FINISH_KITES = 33038;
// The one BROCAST_FINISH_ id without a BROCAST_SEND_ partner. The SEND and FINISH ids therefore
// alternate from 33033 to 33038 only, and a rule such as finish equals send plus one must not be
// carried on to 33039.
inline constexpr int BROCAST_FINISH_JIGSAW = 33039;
inline constexpr int ACTIVITY_GACHA_BROADCAST = 33040;
// FIREWORK_SEND, 1073, and FIREWORK_TAKE_PHOTO, 1074, share the word but not the route; their
// masked value is 0 and this one's is 0x8000.
inline constexpr int ACTIVITY_FIREWORK = 33041;
inline constexpr int SQ_TURNTABLE_BROADCAST = 33042;
// The highest named id, 0x8113, in the last row of ALL, index 518. Numbers above it up to 36863
// (0x8FFF) would still count as chat-room messages. At 36864 (0x9000) bit 12 becomes set and
// isGMOperation takes over.
inline constexpr int NEW_YEAR_BLESSING = 33043;

// One row of ALL. It is an aggregate with no constructor, so the braces in the table fill the
// members in the order declared; swapping the two members would break each row. The rows are
// sorted by id, which allows a binary search for a number. The names as a whole are not sorted, so
// finding a name takes a scan.
struct Name {
    // Views a string literal, which lives as long as the program, so copies of the view stay valid
    // and need no owner. Comparison is exact, including case.
    std::string_view name;
    // No row has the number 0. If ALL were declared longer than its list of rows, the surplus
    // elements would be filled with an empty name and id 0 without an error, and they would break
    // the sorting at the end. Too many rows, by contrast, do not compile. The count in the type
    // has to change with each row added or removed.
    int id;
};

// Every named id, in id order.
inline constexpr std::array<Name, 519> ALL{{
    {"RETRIEVE_TOKEN", RETRIEVE_TOKEN},
    {"QUERY_SERVER_TIME", QUERY_SERVER_TIME},
    {"LOAD_GM_QUESTIONS", LOAD_GM_QUESTIONS},
    {"ASK_GM_QUESTION", ASK_GM_QUESTION},
    {"LOAD_REGIONS", LOAD_REGIONS},
    {"LOAD_ANNOUNCE", LOAD_ANNOUNCE},
    {"LOAD_PLAYER_INFO", LOAD_PLAYER_INFO},
    {"LOAD_USER_REGIONS", LOAD_USER_REGIONS},
    {"NFGUIDE_SET", NFGUIDE_SET},
    {"LOAD_SCROLLS", LOAD_SCROLLS},
    {"LOAD_ESSENCES", LOAD_ESSENCES},
    {"EDIT_PLAYER_NAME", EDIT_PLAYER_NAME},
    {"SAVE_STORY", SAVE_STORY},
    {"USE_ENERGY_ITEM", USE_ENERGY_ITEM},
    {"DAILY_CONSUNME_LOAD", DAILY_CONSUNME_LOAD},
    {"DAILY_CONSUNME", DAILY_CONSUNME},
    {"FUNCTION_CLICK", FUNCTION_CLICK},
    {"BIND_SUCCESS", BIND_SUCCESS},
    {"LOAD_SHOP", LOAD_SHOP},
    {"BUY_SHOP", BUY_SHOP},
    {"REFRESH_SHOP", REFRESH_SHOP},
    {"SHOP_MAGIC_UNLOCK", SHOP_MAGIC_UNLOCK},
    {"MARKET_BUY", MARKET_BUY},
    {"LOAD_SHOP_LIST", LOAD_SHOP_LIST},
    {"CLOSE_SHOP", CLOSE_SHOP},
    {"SET_ALL_SKILL_LEVEL", SET_ALL_SKILL_LEVEL},
    {"LOAD_HERO", LOAD_HERO},
    {"LOAD_HEROS", LOAD_HEROS},
    {"SUMMON_HERO", SUMMON_HERO},
    {"POWERUP_HERO", POWERUP_HERO},
    {"EVOLVE_HERO", EVOLVE_HERO},
    {"SET_SKILL_LEVEL", SET_SKILL_LEVEL},
    {"SET_HERO_EQUIP", SET_HERO_EQUIP},
    {"USE_EXP_ITEM", USE_EXP_ITEM},
    {"LOAD_SUMMON_INFO", LOAD_SUMMON_INFO},
    {"ONE_CLICK_JINJIE", ONE_CLICK_JINJIE},
    {"FUMO", FUMO},
    {"STONE_SUMMON_HERO", STONE_SUMMON_HERO},
    {"ONE_CLICK_EQUIP", ONE_CLICK_EQUIP},
    {"USE_EXP_ITEMS", USE_EXP_ITEMS},
    {"EXPAND_HERO_SLOTS", EXPAND_HERO_SLOTS},
    {"LOAD_COLLECTED_HEROS", LOAD_COLLECTED_HEROS},
    {"DISMISS_HERO", DISMISS_HERO},
    {"LOAD_HERO_PIECES", LOAD_HERO_PIECES},
    {"LOAD_RUNE", LOAD_RUNE},
    {"LOAD_BACKPACK", LOAD_BACKPACK},
    {"SELL_ITEM", SELL_ITEM},
    {"COMPOSE_ITEM", COMPOSE_ITEM},
    {"EQUIP_RUNE", EQUIP_RUNE},
    {"UNEQUIP_RUNE", UNEQUIP_RUNE},
    {"SELL_ITEMS", SELL_ITEMS},
    {"USE_MAGIC_ITEMS", USE_MAGIC_ITEMS},
    {"BACKPACK_SORT_TYPE", BACKPACK_SORT_TYPE},
    {"SAVA_SORT_TYPE", SAVA_SORT_TYPE},
    {"USE_GOLDEN_HAND", USE_GOLDEN_HAND},
    {"ADD_ENERGY", ADD_ENERGY},
    {"SET_AVATAR_ID", SET_AVATAR_ID},
    {"BUY_SKILL_POINT", BUY_SKILL_POINT},
    {"SHOW_EDIT_NAME_WINDOW", SHOW_EDIT_NAME_WINDOW},
    {"LOAD_WORLD_MAP", LOAD_WORLD_MAP},
    {"FIGHT", FIGHT},
    {"FIGHT_RESULT", FIGHT_RESULT},
    {"LOAD_TRIAL_INFOS", LOAD_TRIAL_INFOS},
    {"RESET_CAMPAIGN", RESET_CAMPAIGN},
    {"SWEEP_CAMPAIGN", SWEEP_CAMPAIGN},
    {"GET_BONUS_AWARD", GET_BONUS_AWARD},
    {"GENERATE_PLAYER_NAME", GENERATE_PLAYER_NAME},
    {"GET_COMMENT_AWARD", GET_COMMENT_AWARD},
    {"SEND_OPERATION_LOG", SEND_OPERATION_LOG},
    {"GET_MAXLEVEL", GET_MAXLEVEL},
    {"CHALLENGEINFO", CHALLENGEINFO},
    {"LOAD_BUILDING", LOAD_BUILDING},
    {"GET_DAILY_AWARD", GET_DAILY_AWARD},
    {"GET_HOURLY_COIN", GET_HOURLY_COIN},
    {"ABANDON_MISSION", ABANDON_MISSION},
    {"ACCEPT_APPLY_TEAM", ACCEPT_APPLY_TEAM},
    {"ACCEPT_FRIEND_FIGHT", ACCEPT_FRIEND_FIGHT},
    {"ACCEPT_FRIEND_REQUEST", ACCEPT_FRIEND_REQUEST},
    {"ACCEPT_HERO_MISSION", ACCEPT_HERO_MISSION},
    {"ACCEPT_TEACH_APPLY", ACCEPT_TEACH_APPLY},
    {"ACTIVITIES", ACTIVITIES},
    {"ACTIVITY_SELECT_AWARD", ACTIVITY_SELECT_AWARD},
    {"ADD_BLACK_LIST", ADD_BLACK_LIST},
    {"ADD_COMMENT", ADD_COMMENT},
    {"ADD_COMMENT_PRAISE", ADD_COMMENT_PRAISE},
    {"ADD_FAVOR", ADD_FAVOR},
    {"ADD_FORUM_COMMENT", ADD_FORUM_COMMENT},
    {"ADD_FORUM_LIKE", ADD_FORUM_LIKE},
    {"ANS_KITE_QUESTION", ANS_KITE_QUESTION},
    {"APPLY_RELATION", APPLY_RELATION},
    {"APPLY_REWARD", APPLY_REWARD},
    {"APPLY_TEAM", APPLY_TEAM},
    {"APPOINT_JOB_TEAM", APPOINT_JOB_TEAM},
    {"ARENA_BUY_TICKET", ARENA_BUY_TICKET},
    {"ARENA_FIGHT", ARENA_FIGHT},
    {"ARENA_FIGHT_RESULT", ARENA_FIGHT_RESULT},
    {"ARENA_GET_RCORD_PLAYER_INFO", ARENA_GET_RCORD_PLAYER_INFO},
    {"ARENA_MODE_RECORD_DETAIL", ARENA_MODE_RECORD_DETAIL},
    {"ARENA_REFRESH", ARENA_REFRESH},
    {"ARENA_RESET_TIMER", ARENA_RESET_TIMER},
    {"ARENA_START_FIGHT", ARENA_START_FIGHT},
    {"AWAKE_HERO", AWAKE_HERO},
    {"BEACH_ATTACK", BEACH_ATTACK},
    {"BEACH_GIVE_UP", BEACH_GIVE_UP},
    {"BUILDING_OUTPUT", BUILDING_OUTPUT},
    {"BUILDING_UPGRADE", BUILDING_UPGRADE},
    {"BUILIDNG_PARTNER", BUILIDNG_PARTNER},
    {"BUY_ATTACK_TIMES", BUY_ATTACK_TIMES},
    {"BUY_AVATAR", BUY_AVATAR},
    {"BUY_CRIT", BUY_CRIT},
    {"BUY_DRINK", BUY_DRINK},
    {"BUY_EXCLUSIVE_SHOP", BUY_EXCLUSIVE_SHOP},
    {"BUY_FUND", BUY_FUND},
    {"BUY_GIFT", BUY_GIFT},
    {"BUY_LUCKY_COINS", BUY_LUCKY_COINS},
    {"BUY_PEAK_TIMES", BUY_PEAK_TIMES},
    {"CANCEL_APPLY_TEAM", CANCEL_APPLY_TEAM},
    {"CANCEL_EVOLVE_BUILDING", CANCEL_EVOLVE_BUILDING},
    {"CANCEL_RENT_HERO", CANCEL_RENT_HERO},
    {"CANCEL_RENT_PET", CANCEL_RENT_PET},
    {"CANCEL_REQUEST_FRIEND", CANCEL_REQUEST_FRIEND},
    {"CHANGE_AUTO_STATUS", CHANGE_AUTO_STATUS},
    {"CHANGE_CARDS_GROUP", CHANGE_CARDS_GROUP},
    {"CHANGE_PEAK_ENEMIES", CHANGE_PEAK_ENEMIES},
    {"CHAT_TO_FRIEND", CHAT_TO_FRIEND},
    {"CHECK_ACHIEVEMENT", CHECK_ACHIEVEMENT},
    {"CLEAR_BLACK_LIST", CLEAR_BLACK_LIST},
    {"COMPOSE_SAKURA_ITEM", COMPOSE_SAKURA_ITEM},
    {"CONFIRM_BUILDING_UPGRADE", CONFIRM_BUILDING_UPGRADE},
    {"CONQUER_SCHOOL_FIGHT_RESULT", CONQUER_SCHOOL_FIGHT_RESULT},
    {"CREATE_TEAM", CREATE_TEAM},
    {"DELETE_FRIEND", DELETE_FRIEND},
    {"DEL_COMMENT", DEL_COMMENT},
    {"DENY_FRIEND_REQUEST", DENY_FRIEND_REQUEST},
    {"DENY_TEACH_APPLY", DENY_TEACH_APPLY},
    {"DISSOLUTION_TEAM", DISSOLUTION_TEAM},
    {"DISTRIBUTE_SURVIVORS", DISTRIBUTE_SURVIVORS},
    {"DO_DRINK", DO_DRINK},
    {"DRAGON_BOAT_BUY_TIMES", DRAGON_BOAT_BUY_TIMES},
    {"DRAGON_BOAT_END_BOAT", DRAGON_BOAT_END_BOAT},
    {"DRAGON_BOAT_LOAD_INFO", DRAGON_BOAT_LOAD_INFO},
    {"DRAGON_BOAT_START", DRAGON_BOAT_START},
    {"END_BATTLE", END_BATTLE},
    {"EXCHANGE_DRINK", EXCHANGE_DRINK},
    {"EXCHANGE_ITEMS", EXCHANGE_ITEMS},
    {"EXCHANGE_MATERIALS", EXCHANGE_MATERIALS},
    {"FIREWORK_SEND", FIREWORK_SEND},
    {"FIREWORK_TAKE_PHOTO", FIREWORK_TAKE_PHOTO},
    {"FRIEND_FIGHT_RECORD", FRIEND_FIGHT_RECORD},
    {"GET_ACHIEVEMENT_AWARD", GET_ACHIEVEMENT_AWARD},
    {"GET_ACTIVITY_REWARD", GET_ACTIVITY_REWARD},
    {"GET_ALL_SHOW_TYPE_INFOS", GET_ALL_SHOW_TYPE_INFOS},
    {"GET_BOARD_INFO", GET_BOARD_INFO},
    {"GET_BUILDING_INFO", GET_BUILDING_INFO},
    {"GET_BUILDING_LIST", GET_BUILDING_LIST},
    {"GET_CHAT_LOG", GET_CHAT_LOG},
    {"GET_CLASS_FINDING_LIST", GET_CLASS_FINDING_LIST},
    {"GET_CLASS_INFO", GET_CLASS_INFO},
    {"GET_CLASS_MISSION_AWARD", GET_CLASS_MISSION_AWARD},
    {"GET_COMMENT_LIST", GET_COMMENT_LIST},
    {"GET_CONQUER_SCHOOL_INFO", GET_CONQUER_SCHOOL_INFO},
    {"GET_CONQUER_SCHOOL_REPORT", GET_CONQUER_SCHOOL_REPORT},
    {"GET_CONQUER_SCHOOL_REPORT_LIST", GET_CONQUER_SCHOOL_REPORT_LIST},
    {"GET_DATA_TEAM", GET_DATA_TEAM},
    {"GET_DAY_HUOYUE_AWARD", GET_DAY_HUOYUE_AWARD},
    {"GET_EXCHANGE_AWARD", GET_EXCHANGE_AWARD},
    {"GET_HERO_ACT", GET_HERO_ACT},
    {"GET_HERO_ACT_AWARD", GET_HERO_ACT_AWARD},
    {"GET_HERO_DIALOG", GET_HERO_DIALOG},
    {"GET_HERO_MISSION_AWARD", GET_HERO_MISSION_AWARD},
    {"GET_HERO_TALK_AWARD", GET_HERO_TALK_AWARD},
    {"GET_INVITE_AWARD", GET_INVITE_AWARD},
    {"GET_LIBRARY_INFOS", GET_LIBRARY_INFOS},
    {"GET_MISSION_AWARD", GET_MISSION_AWARD},
    {"GET_MISSION_LIST", GET_MISSION_LIST},
    {"GET_OFFLINE_INFO", GET_OFFLINE_INFO},
    {"GET_ONLINE_GIFT_AWARD", GET_ONLINE_GIFT_AWARD},
    {"GET_ONLINE_GIFT_INFO", GET_ONLINE_GIFT_INFO},
    {"GET_PARTNER_MISSION", GET_PARTNER_MISSION},
    {"GET_PEAK_INFO", GET_PEAK_INFO},
    {"GET_PLAYER_CARD_INFO", GET_PLAYER_CARD_INFO},
    {"GET_PRACTICE_INFO", GET_PRACTICE_INFO},
    {"GET_PRAISE_LIST", GET_PRAISE_LIST},
    {"GET_REARENA_INFO", GET_REARENA_INFO},
    {"GET_REARENA_PARTNERS", GET_REARENA_PARTNERS},
    {"GET_RECOMMEND_FRIENDS", GET_RECOMMEND_FRIENDS},
    {"GET_RECYCLE_INFO", GET_RECYCLE_INFO},
    {"GET_SCHOOL_STORY_REWARD", GET_SCHOOL_STORY_REWARD},
    {"GET_SELF_GUILD", GET_SELF_GUILD},
    {"GET_SHOWCASE_DETAIL", GET_SHOWCASE_DETAIL},
    {"GET_TEA_TALK_INFO", GET_TEA_TALK_INFO},
    {"GET_VIP_AWARD", GET_VIP_AWARD},
    {"GET_WEEK_HUOYUE_AWARD", GET_WEEK_HUOYUE_AWARD},
    {"GRAB_GIFT_PACKETS", GRAB_GIFT_PACKETS},
    {"GRAB_KITES", GRAB_KITES},
    {"GRAB_RED_ENVELOPE", GRAB_RED_ENVELOPE},
    {"GUILD_CHAPTER_DAMAGE_RANK", GUILD_CHAPTER_DAMAGE_RANK},
    {"GUILD_DISTRIBUTE_RECORD", GUILD_DISTRIBUTE_RECORD},
    {"GUILD_FIGHT_PREPARE", GUILD_FIGHT_PREPARE},
    {"GUILD_FIGHT_RESULT", GUILD_FIGHT_RESULT},
    {"GUILD_RANK", GUILD_RANK},
    {"GUILD_START_FIGHT", GUILD_START_FIGHT},
    {"GUILD_WAR_ADD_TEAM", GUILD_WAR_ADD_TEAM},
    {"GUILD_WAR_CHANGE_PATH", GUILD_WAR_CHANGE_PATH},
    {"GUILD_WAR_ENROLL", GUILD_WAR_ENROLL},
    {"GUILD_WAR_FIGHT_LIST", GUILD_WAR_FIGHT_LIST},
    {"GUILD_WAR_INFO", GUILD_WAR_INFO},
    {"GUILD_WAR_LOAD_PATH", GUILD_WAR_LOAD_PATH},
    {"GUILD_WAR_NOTICE", GUILD_WAR_NOTICE},
    {"GUILD_WAR_RANK", GUILD_WAR_RANK},
    {"GUILD_WAR_RED_POINT", GUILD_WAR_RED_POINT},
    {"GUILD_WAR_REPLAY", GUILD_WAR_REPLAY},
    {"GUILD_WAR_UPDATE_FORCE", GUILD_WAR_UPDATE_FORCE},
    {"GUILF_ALL_SERVER_DAMAGE_RANK", GUILF_ALL_SERVER_DAMAGE_RANK},
    {"HIDE_SUB_TYPE", HIDE_SUB_TYPE},
    {"IGNORE_FRIEND_REQUEST", IGNORE_FRIEND_REQUEST},
    {"ILLUSION_BUY_TIMES", ILLUSION_BUY_TIMES},
    {"ILLUSION_LOAD_INFO", ILLUSION_LOAD_INFO},
    {"ILLUSION_RANK_LIST", ILLUSION_RANK_LIST},
    {"INCUBUS_BUY_TIMES", INCUBUS_BUY_TIMES},
    {"INCUBUS_LOAD_INFO", INCUBUS_LOAD_INFO},
    {"INCUBUS_SWEEP", INCUBUS_SWEEP},
    {"INDIEGOGO_GET_FUNDING_INFO", INDIEGOGO_GET_FUNDING_INFO},
    {"INDIEGOGO_GET_INFO_BY_ID", INDIEGOGO_GET_INFO_BY_ID},
    {"INDIEGOGO_INVEST_FUNDING", INDIEGOGO_INVEST_FUNDING},
    {"INDIEGOGO_RELEASE_FUNDING", INDIEGOGO_RELEASE_FUNDING},
    {"INSCRIPTION_ABANDON_REBUILD", INSCRIPTION_ABANDON_REBUILD},
    {"INSCRIPTION_INSERT", INSCRIPTION_INSERT},
    {"INSCRIPTION_MAKE", INSCRIPTION_MAKE},
    {"INSCRIPTION_REBUILD", INSCRIPTION_REBUILD},
    {"INSCRIPTION_REMOVE", INSCRIPTION_REMOVE},
    {"INSCRIPTION_RESOLVE", INSCRIPTION_RESOLVE},
    {"INSCRIPTION_SAVE_REBUILD", INSCRIPTION_SAVE_REBUILD},
    {"INVITE_FRIEND_FIGHT", INVITE_FRIEND_FIGHT},
    {"ISOLATE_ROOM_CURE", ISOLATE_ROOM_CURE},
    {"ISOLATE_ROOM_INFO", ISOLATE_ROOM_INFO},
    {"ISOLATE_ROOM_RELEASE", ISOLATE_ROOM_RELEASE},
    {"KICK_TEAM", KICK_TEAM},
    {"LEAVE_TEAM", LEAVE_TEAM},
    {"LOAD_ACHIEVEMENT_INFO", LOAD_ACHIEVEMENT_INFO},
    {"LOAD_ALL_BUILDING_INFO", LOAD_ALL_BUILDING_INFO},
    {"LOAD_ALL_TEAMS", LOAD_ALL_TEAMS},
    {"LOAD_ALL_TEAM_HEROS", LOAD_ALL_TEAM_HEROS},
    {"LOAD_APPLY_LIST_TEAM", LOAD_APPLY_LIST_TEAM},
    {"LOAD_ARENA", LOAD_ARENA},
    {"LOAD_ARENA_AT_BEGIN", LOAD_ARENA_AT_BEGIN},
    {"LOAD_ARENA_FIGHT_RECORDS", LOAD_ARENA_FIGHT_RECORDS},
    {"LOAD_ARENA_FIGHT_REPORT", LOAD_ARENA_FIGHT_REPORT},
    {"LOAD_ARENA_PLAYER_LIST", LOAD_ARENA_PLAYER_LIST},
    {"LOAD_ARENA_RANK", LOAD_ARENA_RANK},
    {"LOAD_BATTLE_FORMATION", LOAD_BATTLE_FORMATION},
    {"LOAD_CAN_RENT_PET_LIST", LOAD_CAN_RENT_PET_LIST},
    {"LOAD_CHAT_ROOM_INFO", LOAD_CHAT_ROOM_INFO},
    {"LOAD_DRINK_INFO", LOAD_DRINK_INFO},
    {"LOAD_DUNGEON", LOAD_DUNGEON},
    {"LOAD_FRIENDS", LOAD_FRIENDS},
    {"LOAD_FRIEND_INFO", LOAD_FRIEND_INFO},
    {"LOAD_FRIEND_REP_HEROS", LOAD_FRIEND_REP_HEROS},
    {"LOAD_GET_REQUEST_PLAYERS", LOAD_GET_REQUEST_PLAYERS},
    {"LOAD_GIFT_PACKETS_INFO", LOAD_GIFT_PACKETS_INFO},
    {"LOAD_GIFT_PACKETS_LOG", LOAD_GIFT_PACKETS_LOG},
    {"LOAD_GUILD_AWARD_LIST", LOAD_GUILD_AWARD_LIST},
    {"LOAD_GUILD_CAMPAIGN_LIST", LOAD_GUILD_CAMPAIGN_LIST},
    {"LOAD_GUILD_MAP", LOAD_GUILD_MAP},
    {"LOAD_GUILD_MAP_DETAIL", LOAD_GUILD_MAP_DETAIL},
    {"LOAD_INVITE_INFOS", LOAD_INVITE_INFOS},
    {"LOAD_KITES_INFO", LOAD_KITES_INFO},
    {"LOAD_KITES_LOG", LOAD_KITES_LOG},
    {"LOAD_KITE_KING_INFO", LOAD_KITE_KING_INFO},
    {"LOAD_MAGIC_SHOP", LOAD_MAGIC_SHOP},
    {"LOAD_MAIL_LIST", LOAD_MAIL_LIST},
    {"LOAD_MARCH", LOAD_MARCH},
    {"LOAD_MARKET", LOAD_MARKET},
    {"LOAD_MULT_ACTIVITY", LOAD_MULT_ACTIVITY},
    {"LOAD_PEAK_ARENA", LOAD_PEAK_ARENA},
    {"LOAD_RECOMMEND_FRIENDS", LOAD_RECOMMEND_FRIENDS},
    {"LOAD_RED_ENVELOPE_INFO", LOAD_RED_ENVELOPE_INFO},
    {"LOAD_RED_ENVELOPE_LOG", LOAD_RED_ENVELOPE_LOG},
    {"LOAD_RENT_PET", LOAD_RENT_PET},
    {"LOAD_SEND_KITES_LOG", LOAD_SEND_KITES_LOG},
    {"LOAD_SEND_REQUEST_PLAYERS", LOAD_SEND_REQUEST_PLAYERS},
    {"LOAD_SENT_HEROS", LOAD_SENT_HEROS},
    {"LOAD_SIGN_INFO", LOAD_SIGN_INFO},
    {"LOAD_SINGLE_ACTIVITY", LOAD_SINGLE_ACTIVITY},
    {"LOAD_TEAM_BY_ID", LOAD_TEAM_BY_ID},
    {"LOAD_USED_PARTNER", LOAD_USED_PARTNER},
    {"LOAD_WISH_INFO", LOAD_WISH_INFO},
    {"LOAD_YANWUCHANG_HERO_EXP", LOAD_YANWUCHANG_HERO_EXP},
    {"LUCKY_CRYSTAL_AWARD", LUCKY_CRYSTAL_AWARD},
    {"LUCKY_CRYSTAL_DRAW", LUCKY_CRYSTAL_DRAW},
    {"LUCKY_CRYSTAL_TWO_AWARD", LUCKY_CRYSTAL_TWO_AWARD},
    {"LUCKY_CRYSTAL_TWO_DRAW", LUCKY_CRYSTAL_TWO_DRAW},
    {"LVBU_BATTLE", LVBU_BATTLE},
    {"LVBU_BUY_WALK", LVBU_BUY_WALK},
    {"LVBU_EXCHANGE_ITEMS", LVBU_EXCHANGE_ITEMS},
    {"LVBU_GIVE_UP_TEAM", LVBU_GIVE_UP_TEAM},
    {"LVBU_GO_FORWARD", LVBU_GO_FORWARD},
    {"LVBU_RANDOM_TEAM", LVBU_RANDOM_TEAM},
    {"LVBU_REPAIR", LVBU_REPAIR},
    {"LVBU_SET_CURRENT_HERO", LVBU_SET_CURRENT_HERO},
    {"LVBU_SET_TEAM", LVBU_SET_TEAM},
    {"LVBU_SUMMON", LVBU_SUMMON},
    {"LV_GET_BATTLE_REPORT", LV_GET_BATTLE_REPORT},
    {"LV_GET_RECORD_LIST", LV_GET_RECORD_LIST},
    {"Load_Jigsaw_Info", Load_Jigsaw_Info},
    {"MAIL_ONEKEY", MAIL_ONEKEY},
    {"MARCH_ADVANCE_SWEEP", MARCH_ADVANCE_SWEEP},
    {"MARCH_FIGHT_RESULT", MARCH_FIGHT_RESULT},
    {"MARCH_OPEN_BOX", MARCH_OPEN_BOX},
    {"MARCH_START_FIGHT", MARCH_START_FIGHT},
    {"MESSAGE_PUSH_ADD", MESSAGE_PUSH_ADD},
    {"MESSAGE_PUSH_REMOVE", MESSAGE_PUSH_REMOVE},
    {"MESSAGE_TEAM", MESSAGE_TEAM},
    {"MODIFY_INTRO", MODIFY_INTRO},
    {"MODIFY_SHOW_CASE", MODIFY_SHOW_CASE},
    {"MODIFY_SHOW_TYPES", MODIFY_SHOW_TYPES},
    {"NEW_YEAR_BUY_BUFF", NEW_YEAR_BUY_BUFF},
    {"NEW_YEAR_FIGHT_RESULT", NEW_YEAR_FIGHT_RESULT},
    {"NEW_YEAR_MONSTER_AWARD", NEW_YEAR_MONSTER_AWARD},
    {"NEW_YEAR_MONSTER_BUY_TIMES", NEW_YEAR_MONSTER_BUY_TIMES},
    {"NEW_YEAR_MONSTER_EXCHANGE", NEW_YEAR_MONSTER_EXCHANGE},
    {"NEW_YEAR_MONSTER_INFO", NEW_YEAR_MONSTER_INFO},
    {"NEW_YEAR_START_FIGHT", NEW_YEAR_START_FIGHT},
    {"NIAN_BOSS", NIAN_BOSS},
    {"NIAN_BOSS_BUY_TIMES", NIAN_BOSS_BUY_TIMES},
    {"NIAN_BOSS_SWEEP", NIAN_BOSS_SWEEP},
    {"OPEN_BUILDING", OPEN_BUILDING},
    {"OPEN_CHAPTER", OPEN_CHAPTER},
    {"OPEN_SAKURA_EVENT", OPEN_SAKURA_EVENT},
    {"PEAK_CHANGE_TEAMS", PEAK_CHANGE_TEAMS},
    {"PEAK_FIGHT_RESULT", PEAK_FIGHT_RESULT},
    {"PEAK_PRE_FIGHT", PEAK_PRE_FIGHT},
    {"PEAK_RECORDS", PEAK_RECORDS},
    {"PEAK_REPORTS", PEAK_REPORTS},
    {"PEAK_START_FIGHT", PEAK_START_FIGHT},
    {"PETS_GET", PETS_GET},
    {"PET_ADVANCE", PET_ADVANCE},
    {"PET_CAMPAIGN_AWAKE_SWEEP", PET_CAMPAIGN_AWAKE_SWEEP},
    {"PET_CAMPAIGN_BATTLE_RESULT", PET_CAMPAIGN_BATTLE_RESULT},
    {"PET_CAMPAIGN_BUY_SUPER", PET_CAMPAIGN_BUY_SUPER},
    {"PET_CAMPAIGN_LOAD_INFO", PET_CAMPAIGN_LOAD_INFO},
    {"PET_CAMPAIGN_RECORD_SWEEP_TIME", PET_CAMPAIGN_RECORD_SWEEP_TIME},
    {"PET_CAMPAIGN_RED_POINT", PET_CAMPAIGN_RED_POINT},
    {"PET_CAMPAIGN_RESTART", PET_CAMPAIGN_RESTART},
    {"PET_CAMPAIGN_SAVE_SUPER", PET_CAMPAIGN_SAVE_SUPER},
    {"PET_CAMPAIGN_SWEEP", PET_CAMPAIGN_SWEEP},
    {"PET_CAMPAIGN_SWEEP_SUPER", PET_CAMPAIGN_SWEEP_SUPER},
    {"PET_CLEAN_CD", PET_CLEAN_CD},
    {"PET_EQUIP", PET_EQUIP},
    {"PET_EVOLVE", PET_EVOLVE},
    {"PET_FEED", PET_FEED},
    {"PET_ONE_KEY_EQUIP", PET_ONE_KEY_EQUIP},
    {"PET_ONE_KEY_UP", PET_ONE_KEY_UP},
    {"PET_SET_SHOW", PET_SET_SHOW},
    {"PET_SUMMON", PET_SUMMON},
    {"PET_UPGRADE_ALL_SKILL", PET_UPGRADE_ALL_SKILL},
    {"PET_USE_EXP_ITEMS", PET_USE_EXP_ITEMS},
    {"PLAYER_CARD_ADD_PRAISE", PLAYER_CARD_ADD_PRAISE},
    {"PLAYER_LOAD_APPLY_LIST_TEAM", PLAYER_LOAD_APPLY_LIST_TEAM},
    {"PLAYOFFS_BATTLE", PLAYOFFS_BATTLE},
    {"PLAYOFFS_GET_GROUP_DETAILS", PLAYOFFS_GET_GROUP_DETAILS},
    {"PLAYOFFS_GET_MATCH_LIST", PLAYOFFS_GET_MATCH_LIST},
    {"PLAYOFFS_GET_PLAYOFF_INFO", PLAYOFFS_GET_PLAYOFF_INFO},
    {"PLAYOFFS_RECORD", PLAYOFFS_RECORD},
    {"PLAYOFFS_SET_DECLARATION", PLAYOFFS_SET_DECLARATION},
    {"PLAYOFFS_SUPPORT", PLAYOFFS_SUPPORT},
    {"POWERUP_RUNE", POWERUP_RUNE},
    {"Put_Jigsaw", Put_Jigsaw},
    {"QUERY_CHARGE_DATA", QUERY_CHARGE_DATA},
    {"QUERY_FORUM_BY_PAGE", QUERY_FORUM_BY_PAGE},
    {"READ_DIALOG", READ_DIALOG},
    {"READ_MAIL", READ_MAIL},
    {"READ_NOTICE", READ_NOTICE},
    {"REARENA_END_FIGHT", REARENA_END_FIGHT},
    {"REARENA_FIGHT", REARENA_FIGHT},
    {"REARENA_FIGHT_RECORDS", REARENA_FIGHT_RECORDS},
    {"REARENA_FIGHT_REPORT", REARENA_FIGHT_REPORT},
    {"REARENA_LOAD_RANKS", REARENA_LOAD_RANKS},
    {"REARENA_MATCH_ENEMY", REARENA_MATCH_ENEMY},
    {"REARENA_MODIFY_DEFENCE", REARENA_MODIFY_DEFENCE},
    {"REARENA_START_FIGHT", REARENA_START_FIGHT},
    {"REDEEM_CODE", REDEEM_CODE},
    {"RED_PACKET_LEAVE_MSG", RED_PACKET_LEAVE_MSG},
    {"REFUSE_APPLY_TEAM", REFUSE_APPLY_TEAM},
    {"REGION_BUY_TICKET", REGION_BUY_TICKET},
    {"REGION_CASUAL_CANCEL_MATCH", REGION_CASUAL_CANCEL_MATCH},
    {"REGION_CASUAL_GET_FIGHT_REPORT", REGION_CASUAL_GET_FIGHT_REPORT},
    {"REGION_CASUAL_GET_INFO", REGION_CASUAL_GET_INFO},
    {"REGION_CASUAL_GET_RECORD_LIST", REGION_CASUAL_GET_RECORD_LIST},
    {"REGION_CASUAL_GET_RECORD_REPORT", REGION_CASUAL_GET_RECORD_REPORT},
    {"REGION_CASUAL_MATCH_ENEMY", REGION_CASUAL_MATCH_ENEMY},
    {"REGION_FIGHT_RESULT", REGION_FIGHT_RESULT},
    {"REGION_RESET_TIMER", REGION_RESET_TIMER},
    {"REJECT_FRIEND_FIGHT", REJECT_FRIEND_FIGHT},
    {"REMOVE_BLACK_LIST", REMOVE_BLACK_LIST},
    {"RENT_HERO", RENT_HERO},
    {"RENT_PET", RENT_PET},
    {"REQUEST_FRIEND", REQUEST_FRIEND},
    {"RESET_CHAPTER", RESET_CHAPTER},
    {"RESET_CONQUER_SCHOOL", RESET_CONQUER_SCHOOL},
    {"RESET_PEAK_TIME", RESET_PEAK_TIME},
    {"RESTART_MARCH", RESTART_MARCH},
    {"SAKURA_FIGHT_RESULT", SAKURA_FIGHT_RESULT},
    {"SAVE_ARENA_DEFENSE", SAVE_ARENA_DEFENSE},
    {"SAVE_CLIENT_DATA", SAVE_CLIENT_DATA},
    {"SAVE_TEAM", SAVE_TEAM},
    {"SEAL_HERO", SEAL_HERO},
    {"SEARCH_PLAYER", SEARCH_PLAYER},
    {"SELECT_BOX_ITEM_AWARD", SELECT_BOX_ITEM_AWARD},
    {"SELL_RUNES", SELL_RUNES},
    {"SEND_GIFT_PACKETS", SEND_GIFT_PACKETS},
    {"SEND_INVITE_CODE", SEND_INVITE_CODE},
    {"SEND_KITES", SEND_KITES},
    {"SEND_RED_ENVELOPE", SEND_RED_ENVELOPE},
    {"SEND_SOCIAL", SEND_SOCIAL},
    {"SEND_SOCIAL_GIFT", SEND_SOCIAL_GIFT},
    {"SETTING_TEAM", SETTING_TEAM},
    {"SET_BOARD_HERO", SET_BOARD_HERO},
    {"SET_DEFENCE_FORMATION", SET_DEFENCE_FORMATION},
    {"SET_FORMATION", SET_FORMATION},
    {"SET_LOCK_HERO", SET_LOCK_HERO},
    {"SET_MAIL_READ", SET_MAIL_READ},
    {"SET_REP_HERO", SET_REP_HERO},
    {"SHOP_MAGIC_BUY", SHOP_MAGIC_BUY},
    {"SHOP_MAGIC_REFRESH", SHOP_MAGIC_REFRESH},
    {"SHOW_COMMENT_TIPS", SHOW_COMMENT_TIPS},
    {"SHUFFLE_SCRATCH_CARD", SHUFFLE_SCRATCH_CARD},
    {"SIGN", SIGN},
    {"SIGN_UP_KITE_KING", SIGN_UP_KITE_KING},
    {"SINGLE_DAY_ACCEPT_FELLOW", SINGLE_DAY_ACCEPT_FELLOW},
    {"SINGLE_DAY_ACCEPT_REMOVE", SINGLE_DAY_ACCEPT_REMOVE},
    {"SINGLE_DAY_ADD_PARTENER", SINGLE_DAY_ADD_PARTENER},
    {"SINGLE_DAY_APPLY_FELLOW", SINGLE_DAY_APPLY_FELLOW},
    {"SINGLE_DAY_CANCEL_APPLY", SINGLE_DAY_CANCEL_APPLY},
    {"SINGLE_DAY_DENY_REMOVE", SINGLE_DAY_DENY_REMOVE},
    {"SINGLE_DAY_FIGHT_RESULT", SINGLE_DAY_FIGHT_RESULT},
    {"SINGLE_DAY_FORCE_DELETE_PARTENER", SINGLE_DAY_FORCE_DELETE_PARTENER},
    {"SINGLE_DAY_GET_APPLY_LIST", SINGLE_DAY_GET_APPLY_LIST},
    {"SINGLE_DAY_OPEN_MISSION", SINGLE_DAY_OPEN_MISSION},
    {"SINGLE_DAY_RANK_INFO", SINGLE_DAY_RANK_INFO},
    {"SINGLE_DAY_RECOMMEND_FELLOWS", SINGLE_DAY_RECOMMEND_FELLOWS},
    {"SINGLE_DAY_REMOVE_FELLOW", SINGLE_DAY_REMOVE_FELLOW},
    {"SINGLE_DAY_SEARCH_PLAYERS", SINGLE_DAY_SEARCH_PLAYERS},
    {"SINGLE_DAY_SELECT_TASK", SINGLE_DAY_SELECT_TASK},
    {"SINGLE_DAY_START_FIGHT", SINGLE_DAY_START_FIGHT},
    {"SPEED_UP_BUILDING", SPEED_UP_BUILDING},
    {"START_BEACH", START_BEACH},
    {"START_CONQUER_SCHOOL_FIGHT", START_CONQUER_SCHOOL_FIGHT},
    {"START_SAKURA_FIGHT", START_SAKURA_FIGHT},
    {"STAR_TREASURE_BUY", STAR_TREASURE_BUY},
    {"STAR_TREASURE_INFO", STAR_TREASURE_INFO},
    {"STAR_TREASURE_NEXT", STAR_TREASURE_NEXT},
    {"STAR_TREASURE_RECORD", STAR_TREASURE_RECORD},
    {"STAR_TREASURE_RESTART", STAR_TREASURE_RESTART},
    {"TAKE_MISSION_AWARD", TAKE_MISSION_AWARD},
    {"TEA_TALK_CONFIRM_GIFT", TEA_TALK_CONFIRM_GIFT},
    {"TEA_TALK_PRESENT", TEA_TALK_PRESENT},
    {"TEA_TALK_QUEST", TEA_TALK_QUEST},
    {"TERMINATE_RELATION", TERMINATE_RELATION},
    {"THIEF_BOSS_RANK", THIEF_BOSS_RANK},
    {"TREASURE_BUY_SP", TREASURE_BUY_SP},
    {"TREASURE_FINISH_ONE_TEAM", TREASURE_FINISH_ONE_TEAM},
    {"TREASURE_GET_BATTLE_RECORD", TREASURE_GET_BATTLE_RECORD},
    {"TREASURE_GET_BATTLE_REPORT", TREASURE_GET_BATTLE_REPORT},
    {"TREASURE_LOAD_ALL_INFO", TREASURE_LOAD_ALL_INFO},
    {"TREASURE_LOAD_INFO", TREASURE_LOAD_INFO},
    {"TREASURE_LOAD_MATCH_INFO", TREASURE_LOAD_MATCH_INFO},
    {"TREASURE_LOAD_SP_INFO", TREASURE_LOAD_SP_INFO},
    {"TREASURE_LOG", TREASURE_LOG},
    {"TREASURE_SAVE_BATTLE_RESULT", TREASURE_SAVE_BATTLE_RESULT},
    {"TREASURE_SET_PARTNER", TREASURE_SET_PARTNER},
    {"UPDATE_DES_TEAM", UPDATE_DES_TEAM},
    {"UPGRADE_BUILDING", UPGRADE_BUILDING},
    {"WISH", WISH},
    {"WORLD_BOSS", WORLD_BOSS},
    {"WORLD_BOSS_BUY_CHALLENGE_TIMES", WORLD_BOSS_BUY_CHALLENGE_TIMES},
    {"WORLD_BOSS_BUY_TIMES", WORLD_BOSS_BUY_TIMES},
    {"WORLD_BOSS_FIGHT_RESULT", WORLD_BOSS_FIGHT_RESULT},
    {"WORLD_BOSS_GET_INFO", WORLD_BOSS_GET_INFO},
    {"WORLD_BOSS_START_FIGHT", WORLD_BOSS_START_FIGHT},
    {"WORLD_BOSS_SWEEP", WORLD_BOSS_SWEEP},
    {"ZOMBIE_CLICK", ZOMBIE_CLICK},
    {"ZOMBIE_INFO", ZOMBIE_INFO},
    {"get_recall_award", get_recall_award},
    {"kITE_KING_VOTE", kITE_KING_VOTE},
    {"recall_friend", recall_friend},
    {"UPLOAD_SPACE_AVATAR", UPLOAD_SPACE_AVATAR},
    {"TCP_LOGIN", TCP_LOGIN},
    {"SOCKET_HEARTBEAT", SOCKET_HEARTBEAT},
    {"SEND_CHAT_MESSAGE", SEND_CHAT_MESSAGE},
    {"CHAT_TO_PLAYER", CHAT_TO_PLAYER},
    {"CHAT_ROOM_ENTERED", CHAT_ROOM_ENTERED},
    {"CHAT_MESSAGE", CHAT_MESSAGE},
    {"CHAT_FROM_PLAYER", CHAT_FROM_PLAYER},
    {"CHAT_FROM_FRIEND", CHAT_FROM_FRIEND},
    {"FORCE_RELOAD", FORCE_RELOAD},
    {"GUILD_BROADCAST", GUILD_BROADCAST},
    {"CLOSE_GUILD_CHAT", CLOSE_GUILD_CHAT},
    {"GUILD_ALLY", GUILD_ALLY},
    {"GIFTBOX_MESSAGE", GIFTBOX_MESSAGE},
    {"RUNE_MAX_MESSAGE", RUNE_MAX_MESSAGE},
    {"HERO_SUMMON_MESSAGE", HERO_SUMMON_MESSAGE},
    {"HERO_EVOLVE_MESSAGE", HERO_EVOLVE_MESSAGE},
    {"SECRET_DUNGEON_MESSAGE", SECRET_DUNGEON_MESSAGE},
    {"GM_BROADCAST", GM_BROADCAST},
    {"RECHARGE", RECHARGE},
    {"PLAYER_NOTICE", PLAYER_NOTICE},
    {"GUILD_FIGHT_NOTICE", GUILD_FIGHT_NOTICE},
    {"BROCAST_SEND_RED_ENVELOPE", BROCAST_SEND_RED_ENVELOPE},
    {"BROCAST_FINISH_RED_ENVELOPE", BROCAST_FINISH_RED_ENVELOPE},
    {"BROCAST_SEND_GIFT_PACKETS", BROCAST_SEND_GIFT_PACKETS},
    {"BROCAST_FINISH_GIFT_PACKETS", BROCAST_FINISH_GIFT_PACKETS},
    {"BROCAST_SEND_KITES", BROCAST_SEND_KITES},
    {"BROCAST_FINISH_KITES", BROCAST_FINISH_KITES},
    {"BROCAST_FINISH_JIGSAW", BROCAST_FINISH_JIGSAW},
    {"ACTIVITY_GACHA_BROADCAST", ACTIVITY_GACHA_BROADCAST},
    {"ACTIVITY_FIREWORK", ACTIVITY_FIREWORK},
    {"SQ_TURNTABLE_BROADCAST", SQ_TURNTABLE_BROADCAST},
    {"NEW_YEAR_BLESSING", NEW_YEAR_BLESSING},
}};

}  // namespace ozu::mid

namespace ozu {

// Travels on one of the chat-room sockets.
constexpr bool isChatRoomMessage(int mid) {
    // Bit 15 must be set and bit 12 clear; the other bits are ignored. CHAT_MESSAGE, 32774 or
    // 0x8006, leaves 0x8000 and gives true. FIGHT, 113, leaves 0, and 0x9001 leaves 0x9000, so
    // both give false. Testing for bit 15 alone would also accept the GM range. The parentheses
    // are needed because == binds tighter than &. The parameter hides the namespace of the same
    // name for ordinary use, but a qualified name such as mid::FIGHT still resolves.
    return (mid & 0x9000) == 0x8000;
}
// Posted to the game-master address.
constexpr bool isGMOperation(int mid) {
    // Both mask bits must be set, so this can't be true together with isChatRoomMessage. 36865, or
    // 0x9001, gives true; 0x8001 and 0x1001 have one bit each and give false. None of the
    // constants above reaches this range, the highest being 0x8113. Without the parentheses the
    // expression would become mid & 1 and accept odd ids such as 113. A negative number can pass
    // as well: -1 has all bits set, so a -1 used to mean no id must be ruled out before this test.
    return (mid & 0x9000) == 0x9000;
}

}  // namespace ozu
