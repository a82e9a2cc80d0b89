"""Every text the art draws in each language: one column a language, in the order of languages.txt (Chinese,
then English). The title's, the dialogs' and the level select's language bones show them, and the tip
button its label; each bone has one frame a language."""

TEXTS = {
    # the title and the dialogs (back_exit_clear.py)
    "ok": ("确定", "OK"),
    "cancel": ("取消", "Cancel"),
    "more": ("更多游戏", "More games"),
    "restart": ("重玩", "Retry"),
    "next": ("下一关", "Next"),
    "main": ("菜单", "Menu"),
    "back_content": ("返回关卡选择？\n本关需要重新开始", "Back to the level menu?\nThis level starts over."),
    "clear_content": ("清除所有进度？\n只保留第一关", "Clear all progress?\nOnly level 1 stays open."),
    "exit_content": ("确定要退出游戏吗？", "Quit the game?"),
    "complete": ("过关啦！", "Level complete!"),
    "fail": ("失败了！", "Oops! You failed."),
    "getcoin_content": ("金币不足！\n看广告可获得100金币", "Not enough coins!\nWatch an ad for 100 coins?"),
    "finish_content": ("恭喜通关！\n所有谜题都解开了", "Congratulations!\nYou solved every puzzle!"),
    "preload_title": ("欢乐谜局", "Mirthwick"),
    "start": ("开始游戏", "Start"),
    "select": ("选择关卡", "Levels"),
    # the level select (menu.py)
    "Main": ("返回", "Back"),
    "Clear": ("清除进度", "Reset"),
    # the tip button's label (menu_buttons.py)
    "tip": ("提示", "TIP"),
}
