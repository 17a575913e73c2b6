# Hand-written pinyin of every character used in the simplified names of the universe, with
# the reading these names call for (银行 hang, 长江 chang, 可乐 le ...). make_data.py refuses
# a name with a character missing here.
_TABLE = """
七qi 万wan 三san 上shang 下xia 业ye 东dong 两liang 中zhong 丰feng 丹dan 主zhu 义yi 乐le 九jiu 书shu 事shi
互hu 五wu 亚ya 交jiao 产chan 京jing 人ren 亿yi 代dai 以yi 件jian 份fen 企qi 伊yi 伏fu 优you 伟wei
传chuan 伯bo 体ti 佛fo 供gong 保bao 信xin 倍bei 债zhai 做zuo 健jian 储chu 元yuan 光guang 克ke 免mian
八ba 公gong 六liu 兰lan 兴xing 内nei 农nong 创chuang 利li 制zhi 券quan 力li 办ban 加jia 动dong 劳lao
勒le 化hua 医yi 十shi 半ban 华hua 南nan 博bo 卡ka 印yin 原yuan 友you 发fa 口kou 可ke 台tai 司si 合he
吉ji 和he 哔bi 哩li 商shang 器qi 四si 团tuan 国guo 地di 坡po 型xing 埃ai 城cheng 基ji 士shi 夏xia
外wai 多duo 大da 天tian 太tai 夫fu 奈nai 奥ao 好hao 威wei 娱yu 孚fu 学xue 宁ning 宇yu 安an 宝bao
实shi 家jia 密mi 富fu 寒han 导dao 寿shou 小xiao 尔er 尼ni 展zhan 山shan 川chuan 州zhou 巢chao 工gong
巴ba 市shi 希xi 帕pa 平ping 年nian 底di 度du 康kang 建jian 强qiang 当dang 彩cai 彼bi 得de 微wei
德de 快kuai 思si 恐kong 恒heng 息xi 想xiang 慌huang 成cheng 房fang 所suo 手shou 技ji 拉la 招zhao
拼pin 指zhi 捞lao 控kong 提ti 携xie 摩mo 数shu 文wen 斯si 新xin 方fang 日ri 时shi 明ming 易yi 星xing
普pu 智zhi 月yue 有you 期qi 术shu 机ji 李li 来lai 板ban 果guo 标biao 根gen 格ge 森sen 概gai 欧ou
歌ge 步bu 武wu 比bi 气qi 汇hui 江jiang 汤tang 汽qi 汾fen 沃wo 沙sha 沪hu 河he 油you 沽gu 泉quan
法fa 波bo 泸lu 洁jie 洋yang 洲zhou 浦pu 海hai 润run 液ye 深shen 港gang 湾wan 源yuan 澜lan 然ran
煤mei 熊xiong 爱ai 片pian 牛niu 牧mu 物wu 特te 玉yu 玛ma 理li 琼qiong 瑞rui 生sheng 用yong 甲jia
电dian 界jie 疗liao 白bai 百bai 的di 盈ying 盘pan 盛sheng 看kan 眼yan 石shi 矿kuang 硕shuo 礼li
神shen 福fu 科ke 积ji 移yi 程cheng 空kong 窖jiao 立li 筑zhu 筹chou 米mi 粮liang 精jing 素su 紫zi
红hong 纪ji 纬wei 纳na 经jing 维wei 综zong 绿lv 网wang 罗luo 置zhi 美mei 老lao 耐nai 联lian 股gu
育yu 胜sheng 能neng 脸lian 腾teng 舜shun 芯xin 英ying 苹ping 茅mao 药yao 莫mo 萨sa 蔚wei 融rong
行hang 西xi 视shi 讯xun 设she 证zheng 谷gu 豆dou 财cai 货huo 购gou 贵gui 费fei 资zi 赛sai 起qi
超chao 路lu 踏ta 车che 软ruan 辉hui 达da 迈mai 迎ying 连lian 迪di 逊xun 递di 通tong 道dao 邦bang
酒jiu 里li 金jin 铁tie 铜tong 银yin 锂li 长chang 阳yang 阿a 际ji 限xian 险xian 隆long 雀que 集ji
雪xue 音yin 领ling 飞fei 香xiang 马ma 骨gu 高gao 鸿hong 鹏peng 麦mai 黄huang 龙long
澄cheng 岚lan 栖qi 梧wu 峦luan 溪xi 汀ting 砚yan 池chi 岫xiu 云yun 北bei 辰chen 启qi 舟zhou
帆fan 远yuan 航hang 本ben 材cai 料liao 造zao 据ju 服fu 务wu 伙huo 晨chen 曦xi 青qing 松song 竹zhu
柏bai 湾wan 屿yu 霁ji 岩yan 桐tong 榕rong 渚zhu 泓hong 澜lan 芷zhi 蘅heng 璞pu 琨kun 翎ling
乌wu 乔qiao 乳ru 佩pei 凯kai 品pin 哈ha 啤pi 塔ta 奎kui 子zi 屹yi 岑cen 岱dai 峤qiao 崧song 嵘rong 巍wei 布bu 恩en 旅lv
旻min 昀yun 昂ang 昶chang 晔ye 晞xi 杉shan 枫feng 桦hua 棠tang 棹zhao 楠nan 槿jin 樟zhang 樾yue 汐xi 沁qin 沅yuan
泠ling 泰tai 涟lian 淞song 渊yuan 温wen 湄mei 潇xiao 澈che 澧li 濯zhuo 炜wei 煦xu 熠yi 燃ran 玥yue 珂ke 珩heng 琅lang
琛chen 琮cong 瑄xuan 璇xuan 璟jing 税shui 筠yun 算suan 篁huang 纶lun 结jie 络luo 绮qi 缙jin 翊yi 翕xi 艾ai 芬fen 芮rui
苇wei 苒ran 苓ling 茗ming 荻di 菁jing 萱xuan 蒙meng 蓁zhen 蔓man 蕙hui 蘩fan 诺nuo 贝bei 钧jun 锦jin 镕rong 霍huo 韬tao
顿dun 食shi 餐can 饮yin 骁xiao 骏jun 鹭lu
"""

PINYIN = {entry[0]: entry[1:] for entry in _TABLE.split()}
