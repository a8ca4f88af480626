// Resource and command numbers of Tavro. Pure data: every number the program uses for its
// menus, commands, strings, dialogs and frame messages lives here and nowhere else.
#pragma once

using UINT = unsigned int;

// Resources
constexpr UINT IDR_MAINFRAME = 128;  // menu, accelerators, icon, document string
constexpr UINT IDD_ABOUTBOX = 100;

// Frame message carrying the text of status pane 1
constexpr UINT WM_SHOWIMAGEINFO = 101;

// Strings
constexpr UINT AFX_IDS_APP_TITLE = 57344;
constexpr UINT AFX_IDS_IDLEMESSAGE = 57345;

// File menu
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_CLOSE = 57602;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_FILE_PAGE_SETUP = 57605;
constexpr UINT ID_FILE_PRINT_SETUP = 57606;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
constexpr UINT ID_FILE_MRU_FILE1 = 57616;  // 57616 .. 57631: recent-file entries
constexpr UINT ID_FILE_MRU_LAST = 57631;
constexpr UINT ID_FILE_EXPORT_REPORT = 32970;  // the lab report

// Edit menu and other standard commands
constexpr UINT ID_EDIT_CLEAR = 57632;
constexpr UINT ID_EDIT_CLEAR_ALL = 57633;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_FIND = 57636;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_REPEAT = 57640;
constexpr UINT ID_EDIT_REPLACE = 57641;
constexpr UINT ID_EDIT_SELECT_ALL = 57642;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 57644;
// Edit menu: a result pane becomes the picture (33120 .. 33122, pane 1 .. 3)
constexpr UINT ID_EDIT_USE_PANE1 = 33120;
constexpr UINT ID_EDIT_USE_PANE3 = 33122;
constexpr UINT ID_WINDOW_SPLIT = 57653;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_NEXT_PANE = 57680;
constexpr UINT ID_PREV_PANE = 57681;

// Keyboard indicator texts (not shown: the status bar has none)
constexpr UINT ID_INDICATOR_EXT = 59136;
constexpr UINT ID_INDICATOR_CAPS = 59137;
constexpr UINT ID_INDICATOR_NUM = 59138;
constexpr UINT ID_INDICATOR_SCRL = 59139;
constexpr UINT ID_INDICATOR_OVR = 59140;
constexpr UINT ID_INDICATOR_REC = 59141;

// View menu
constexpr UINT ID_VIEW_TOOLBAR = 59392;
constexpr UINT ID_VIEW_STATUS_BAR = 59393;
constexpr UINT AFX_IDW_STATUS_BAR = 59393;  // the status bar's control ID is the same number
constexpr UINT ID_VIEW_PARAM_PANEL = 32920;  // the parameter panel, and its bar's control ID
constexpr UINT ID_VIEW_PIXEL_EXPLAIN = 32980;  // the pixel explanation, and its bar's control ID
constexpr UINT ID_VIEW_STATISTICS = 32990;  // the statistics panel, and its bar's control ID
constexpr UINT ID_VIEW_PRACTICE = 32985;  // the practice panel, and its bar's control ID
constexpr UINT ID_SEPARATOR = 0;
// Watching the last command again, slowly (33000 .. 33019)
constexpr UINT ID_VIEW_REPLAY = 33000;
// View menu: zoom and the linked panes (32900 .. 32919 are the zoom's)
constexpr UINT ID_VIEW_ZOOM_IN = 32900;
constexpr UINT ID_VIEW_ZOOM_OUT = 32901;
constexpr UINT ID_VIEW_ZOOM_ACTUAL = 32902;
constexpr UINT ID_VIEW_ZOOM_FIT = 32903;
constexpr UINT ID_VIEW_LINKED_PANES = 32904;
// View -> 语言 / Language: the interface's language
constexpr UINT ID_VIEW_LANGUAGE_ZH = 32960;
constexpr UINT ID_VIEW_LANGUAGE_EN = 32961;

// Texts of the window's dialogs, messages and captions (200 .. 229)
constexpr UINT IDS_UNTITLED = 200;
constexpr UINT IDS_FRAME_TITLE = 201;
constexpr UINT IDS_OK = 202;
constexpr UINT IDS_CANCEL = 203;
constexpr UINT IDS_YES = 204;
constexpr UINT IDS_NO = 205;
constexpr UINT IDS_OPEN_TITLE = 206;
constexpr UINT IDS_OPEN_FILTER = 207;
constexpr UINT IDS_SAVE_AS_TITLE = 208;
constexpr UINT IDS_FILTER_PNG = 209;
constexpr UINT IDS_FILTER_BMP = 210;
constexpr UINT IDS_NOTHING_TO_EXPORT = 211;
constexpr UINT IDS_SAVE_OVER_OPENED = 212;
constexpr UINT IDS_REPLACE_FILE = 213;
constexpr UINT IDS_CANNOT_SAVE = 214;
constexpr UINT IDS_ONLY_PNG_BMP = 215;
constexpr UINT IDS_EXPORT_TITLE = 217;
constexpr UINT IDS_EXPORT_GRID = 218;
constexpr UINT IDS_EXPORT_PANE = 219;
constexpr UINT IDS_EXPORT_PANE_N = 220;
constexpr UINT IDS_EXPORT_PANE_CAPTION = 221;
constexpr UINT IDS_EXPORT_NOTE = 222;
constexpr UINT IDS_ABOUT_TITLE = 223;
constexpr UINT IDS_ABOUT_PRODUCT = 224;
constexpr UINT IDS_ABOUT_AUTHOR = 225;
constexpr UINT IDS_ABOUT_BUILT_WITH = 226;
constexpr UINT IDS_ABOUT_PURPOSE = 227;

// Texts of the parameter panel (310 .. 329)
constexpr UINT IDS_PARAM_TITLE = 310;
constexpr UINT IDS_PARAM_COMMAND = 311;
constexpr UINT IDS_PARAM_RESET = 312;
constexpr UINT IDS_PARAM_APPLY = 313;
constexpr UINT IDS_PARAM_DEFAULT = 314;
constexpr UINT IDS_PARAM_NONE = 315;
constexpr UINT IDS_PARAM_RANGE = 316;
constexpr UINT IDS_PARAM_NO_PREVIEW = 317;
constexpr UINT IDS_PARAM_NO_PICTURE = 318;

// Texts of the pixel explanation (330 .. 349)
constexpr UINT IDS_EXPLAIN_TITLE = 330;
constexpr UINT IDS_EXPLAIN_HINT = 331;
constexpr UINT IDS_EXPLAIN_SOURCE = 332;

// Texts of the statistics panel (370 .. 379)
constexpr UINT IDS_STATS_TITLE = 370;
constexpr UINT IDS_STATS_HISTOGRAM = 371;
constexpr UINT IDS_STATS_NONE = 372;

// The replay bar and its status texts (350 .. 369)
constexpr UINT IDS_REPLAY_BAR = 350;
constexpr UINT IDS_REPLAY_PLAY = 351;
constexpr UINT IDS_REPLAY_PAUSE = 352;
constexpr UINT IDS_REPLAY_STEP_PIXEL = 353;
constexpr UINT IDS_REPLAY_STEP_GROUP = 354;
constexpr UINT IDS_REPLAY_STOP = 355;
constexpr UINT IDS_REPLAY_SPEED = 356;
constexpr UINT IDS_REPLAY_POSITION = 357;
constexpr UINT IDS_REPLAY_WAITING = 358;
constexpr UINT IDS_REPLAY_PAUSED = 359;
constexpr UINT IDS_REPLAY_NO_MEMORY = 360;
constexpr UINT IDS_REPLAY_NO_THREAD = 361;
constexpr UINT IDS_REPLAY_NOTHING = 362;
constexpr UINT IDS_REPLAY_SPEED_VALUE = 363;
constexpr UINT IDS_REPLAY_STEP_FRONT = 364;
constexpr UINT IDS_REPLAY_STEP_LINE = 365;

// Texts of refused outputs (390 .. 409)
constexpr UINT IDS_REPLACE_READ_ONLY = 390;
constexpr UINT IDS_OUTPUT_TOO_WIDE = 391;
constexpr UINT IDS_PNG_TOO_LARGE = 392;
constexpr UINT IDS_BMP_TOO_LARGE = 393;

// The picture kinds the program opens, and what it says of one it cannot read (410 .. 429)
constexpr UINT IDS_FILTER_PICTURES = 410;
constexpr UINT IDS_KIND_BMP = 411;
constexpr UINT IDS_KIND_PNG = 412;
constexpr UINT IDS_KIND_JPEG = 413;
constexpr UINT IDS_KIND_TIFF = 414;
constexpr UINT IDS_KIND_GIF = 415;
constexpr UINT IDS_KIND_WEBP = 416;
constexpr UINT IDS_KIND_PNM = 417;
constexpr UINT IDS_PICTURE_UNREADABLE = 418;

// The lab report's dialog (430 .. 449)
constexpr UINT IDS_REPORT_TITLE = 430;
constexpr UINT IDS_REPORT_NAME = 431;
constexpr UINT IDS_REPORT_NUMBER = 432;
constexpr UINT IDS_REPORT_CLASS = 433;
constexpr UINT IDS_REPORT_FORMAT = 434;
constexpr UINT IDS_REPORT_HTML = 435;
constexpr UINT IDS_REPORT_PDF = 436;
constexpr UINT IDS_REPORT_EXERCISES = 437;
constexpr UINT IDS_REPORT_NO_EXERCISES = 438;
constexpr UINT IDS_REPORT_COMMANDS = 439;
constexpr UINT IDS_REPORT_SAVE_TITLE = 440;
constexpr UINT IDS_REPORT_FILTER_PDF = 441;
constexpr UINT IDS_REPORT_FILTER_HTML = 442;
constexpr UINT IDS_REPORT_NO_PICTURE = 443;

// The practice panel (450 .. 469)
constexpr UINT IDS_PRACTICE_TITLE = 450;
constexpr UINT IDS_PRACTICE_CHECK = 451;
constexpr UINT IDS_PRACTICE_NEXT = 452;
constexpr UINT IDS_PRACTICE_QUESTION = 453;
constexpr UINT IDS_PRACTICE_NOTHING = 454;
constexpr UINT IDS_PRACTICE_RIGHT = 455;
constexpr UINT IDS_PRACTICE_WRONG = 456;
constexpr UINT IDS_PRACTICE_UNREADABLE = 457;
constexpr UINT IDS_PRACTICE_COUNT = 458;

// Window system-menu prompts and print preview
constexpr UINT AFX_IDS_SCSIZE = 61184;
constexpr UINT AFX_IDS_SCMOVE = 61185;
constexpr UINT AFX_IDS_SCMINIMIZE = 61186;
constexpr UINT AFX_IDS_SCMAXIMIZE = 61187;
constexpr UINT AFX_IDS_SCNEXTWINDOW = 61188;
constexpr UINT AFX_IDS_SCPREVWINDOW = 61189;
constexpr UINT AFX_IDS_SCCLOSE = 61190;
constexpr UINT AFX_IDS_SCRESTORE = 61202;
constexpr UINT AFX_IDS_SCTASKLIST = 61203;
constexpr UINT AFX_IDS_PREVIEW_CLOSE = 61445;

// Processing commands, handled by the document
constexpr UINT ID_HIST_SHOW = 32771;
constexpr UINT ID_HIST_COMPRESS = 32772;
constexpr UINT ID_SHARPEN_LAP4 = 32773;
constexpr UINT ID_SMOOTH_NEIGHBOR = 32776;
constexpr UINT ID_SMOOTH_LOWPASS = 32777;
constexpr UINT ID_OTHER_GRAY = 32780;
constexpr UINT ID_OTHER_PSEUDOCOLOR = 32781;
constexpr UINT ID_SHARPEN_LAP8 = 32782;
constexpr UINT ID_SHARPEN_COMPARE = 32783;
constexpr UINT ID_SMOOTH_WEIGHTED = 32784;
constexpr UINT ID_SMOOTH_MEDIAN_CROSS = 32785;
constexpr UINT ID_HIST_AUTOSTRETCH = 32786;
constexpr UINT ID_HIST_AUTOSTRETCH_CUT = 32787;
constexpr UINT ID_SHARPEN_LAP8W = 32788;
constexpr UINT ID_SEG_THRESHOLD = 32790;
constexpr UINT ID_SEG_ROBERTS = 32791;
constexpr UINT ID_SEG_PREWITT = 32793;
constexpr UINT ID_SEG_SOBEL = 32794;
constexpr UINT ID_SEG_SPLITMERGE = 32795;
constexpr UINT ID_SEG_LINES = 32796;
constexpr UINT ID_SEG_SURFACEFIT = 32797;
constexpr UINT ID_SEG_REGIONGROW = 32798;
constexpr UINT ID_SEG_HORZEDGE = 32799;
constexpr UINT ID_SEG_VERTEDGE = 32800;
constexpr UINT ID_SMOOTH_THRESHOLD = 32801;
constexpr UINT ID_SMOOTH_MEDIAN_RECT = 32802;
// The course's further commands: equalisation, a template of one's own, noise, morphology,
// Otsu's threshold (33100 .. 33119)
constexpr UINT ID_HIST_EQUALIZE = 33100;
constexpr UINT ID_SHARPEN_CUSTOM = 33101;
constexpr UINT ID_OTHER_SALTPEPPER = 33102;
constexpr UINT ID_OTHER_GAUSSNOISE = 33103;
constexpr UINT ID_SEG_ERODE_DILATE = 33104;
constexpr UINT ID_SEG_OPEN_CLOSE = 33105;
constexpr UINT ID_SEG_OTSU = 33106;
// The frequency domain and the Hough transform
constexpr UINT ID_FREQ_SPECTRUM = 32830;
constexpr UINT ID_FREQ_LOWPASS = 32831;
constexpr UINT ID_FREQ_HIGHPASS = 32832;
constexpr UINT ID_SEG_HOUGH = 32833;
