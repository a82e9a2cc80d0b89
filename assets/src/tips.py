"""Tip texts behind the tip keys ("levelN"), in Chinese and English.

The tip dialog shows them in a 38-point system font, shrunk to fit its paper,
so each tip is at most three short lines; on a 16:9 screen two lines of up to
about 490 points show at full size. Levels 16 to 20 share the key "level16",
so that tip is one general hint that gives none of the five away; the ending
uses "level17". The keys "level18" to "level20" are kept for completeness
(no level asks for them).
"""

TIPS_EN = {
    "level1": "Stop the car before the post\nand let the bomb go off. Then\ndrive on and tap the mine away.",
    "level2": "Light all four stars.\nTapping a lit star darkens it again.\nDon't touch the men!",
    "level3": "The price is 17.\nPay with exactly the 2, the 5\nand the 10.",
    "level4": "Tap the first man's spot\nsix times, waiting each time.\nLeave the second man alone.",
    "level5": "Turn both switches on,\nthen tap the man or the bag.",
    "level6": "Be quick: tap the man's leg\nbefore the scene ends.",
    "level7": "Tap the woman on the ship\nbefore the ship reaches the cat.",
    "level8": "Tap his hand or the cigarette\nthree times, one puff each.\nKeep away from the petrol!",
    "level9": "Something is hidden in the corner.\nFind it, then press the button.",
    "level10": "Drag the tower down\nall the way to the ground.",
    "level11": "Press the button first,\nthen tap the face.\nLeave the fish alone.",
    "level12": "Remove one pair, then tap the box.\nNever remove all four pairs!",
    "level13": "Switch the buttons on and step\nthe reels to 4, 4 and 3.\nDon't pull the lever!",
    "level14": "Tap the moon, then tap\nthe moon's face quickly\nwhile it moves.",
    "level15": "Tap the thermometer, then\ntap the door while it melts.",
    "level16": "Look closely.\nTry everything!",
    "level17": "Tap the wheel to move on,\nthen enjoy the ending!",
    "level18": "Tap the star before\nthe countdown ends.",
    "level19": "Pull the lower handle first,\nthen the upper one.",
    "level20": "Tap the little grass\nin the corner.",
}

TIPS_ZH = {
    "level1": "在路标前停车，\n等炸弹爆炸后再开，\n点地雷把它移走。",
    "level2": "把四颗星星全部点亮。\n再点亮着的星星会熄灭。\n别碰那两个人！",
    "level3": "价格是17元。\n正好付2元、5元\n和10元。",
    "level4": "点第一个人站的位置\n六次，每次等他做完。\n别碰第二个人。",
    "level5": "把两个开关都打开，\n再点那个人或袋子。",
    "level6": "要快：在场景结束前\n点一下那个人的腿。",
    "level7": "在船碰到猫之前\n点船上的女人。",
    "level8": "点他的手或香烟三次，\n每次抽一口。\n别碰汽油！",
    "level9": "角落里藏着东西。\n找到它，再按按钮。",
    "level10": "把塔一直往下拖\n拖到地面上。",
    "level11": "先按按钮，\n再点那张脸。\n别碰鱼。",
    "level12": "拿走一对后点盒子。\n千万别把四对都拿走！",
    "level13": "打开按钮，把转轮\n拨到4、4、3。\n别拉拉杆！",
    "level14": "先点月亮，\n趁它移动时\n快点月亮的脸。",
    "level15": "先点温度计，\n冰融化时点门。",
    "level16": "仔细看看，\n每样都试一试！",
    "level17": "点轮子继续，\n享受结局吧！",
    "level18": "在倒计时结束前\n点星星。",
    "level19": "先拉下面的把手，\n再拉上面的。",
    "level20": "点角落里的\n小草。",
}
