<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="120分钟">
        <source>120分钟</source>
        <translation>120分鐘</translation>
    </message>
    <message id="15分钟">
        <source>15分钟</source>
        <translation>15分鐘</translation>
    </message>
    <message id="180分钟">
        <source>180分钟</source>
        <translation>180分鐘</translation>
    </message>
    <message id="1次/秒">
        <source>1次/秒</source>
        <translation>1次/秒</translation>
    </message>
    <message id="2次/秒">
        <source>2次/秒</source>
        <translation>2次/秒</translation>
    </message>
    <message id="30分钟">
        <source>30分钟</source>
        <translation>30分鐘</translation>
    </message>
    <message id="3次/秒">
        <source>3次/秒</source>
        <translation>3次/秒</translation>
    </message>
    <message id="4次/秒">
        <source>4次/秒</source>
        <translation>4次/秒</translation>
    </message>
    <message id="5次/秒">
        <source>5次/秒</source>
        <translation>5次/秒</translation>
    </message>
    <message id="60分钟">
        <source>60分钟</source>
        <translation>60分鐘</translation>
    </message>
    <message id="BMP基础行情">
        <source>BMP基础行情</source>
        <translation>BMP基礎行情</translation>
    </message>
    <message id="English">
        <source>English</source>
        <translation>English</translation>
    </message>
    <message id="LEVEL1实时行情">
        <source>LEVEL1实时行情</source>
        <translation>LEVEL1實時行情</translation>
    </message>
    <message id="LEVEL2高级行情">
        <source>LEVEL2高级行情</source>
        <translation>LEVEL2高級行情</translation>
    </message>
    <message id="一键撤单确认">
        <source>一键撤单确认</source>
        <translation>一鍵撤單確認</translation>
    </message>
    <message id="下单交易时解锁">
        <source>下单交易时解锁</source>
        <translation>下單交易時解鎖</translation>
    </message>
    <message id="为了确保您的账户安全，请点击链接进入瑞曦汇官网修改密码。">
        <source>为了确保您的账户安全，请点击链接进入瑞曦汇官网修改密码。</source>
        <translation>為了確保您的賬戶安全，請點擊鏈接進入瑞曦匯官網修改密碼。</translation>
    </message>
    <message id="交易">
        <source>交易</source>
        <translation>交易</translation>
    </message>
    <message id="交易解锁设置">
        <source>交易解锁设置</source>
        <translation>交易解鎖設置</translation>
    </message>
    <message id="仅执行交易时通知">
        <source>仅执行交易时通知</source>
        <translation>僅執行交易時通知</translation>
    </message>
    <message id="仅登录交易时通知">
        <source>仅登录交易时通知</source>
        <translation>僅登錄交易時通知</translation>
    </message>
    <message id="仓位占比">
        <source>仓位占比</source>
        <translation>倉位佔比</translation>
    </message>
    <message id="仓位占比=单笔持仓市值/全部账户净值">
        <source>仓位占比=单笔持仓市值/全部账户净值</source>
        <translation>倉位佔比=單筆持倉市值/全部賬戶淨值</translation>
    </message>
    <message id="仓位占比=单笔持仓市值/单个账户净值">
        <source>仓位占比=单笔持仓市值/单个账户净值</source>
        <translation>倉位佔比=單筆持倉市值/單個賬戶淨值</translation>
    </message>
    <message id="修改交易密码">
        <source>修改交易密码</source>
        <translation>修改交易密碼</translation>
    </message>
    <message id="修改密码">
        <source>修改密码</source>
        <translation>修改密碼</translation>
    </message>
    <message id="修改您的登录密码、交易密码，修改后将需要重新登录">
        <source>修改您的登录密码、交易密码，修改后将需要重新登录</source>
        <translation>修改您的登錄密碼、交易密碼，修改後將需要重新登錄</translation>
    </message>
    <message id="修改登录密码">
        <source>修改登录密码</source>
        <translation>修改登錄密碼</translation>
    </message>
    <message id="免密查看账户、持仓等信息">
        <source>免密查看账户、持仓等信息</source>
        <translation>免密查看賬戶、持倉等信息</translation>
    </message>
    <message id="全美行情">
        <source>全美行情</source>
        <translation>全美行情</translation>
    </message>
    <message id="全部账户净值包含港股、美股和A股的净值。开通统一购买力后，各个市场的仓位占比均以“单笔持仓市值/全部账户净值”计算。">
        <source>全部账户净值包含港股、美股和A股的净值。开通统一购买力后，各个市场的仓位占比均以“单笔持仓市值/全部账户净值”计算。</source>
        <translation>全部賬戶淨值包含港股、美股和A股的淨值。開通統一購買力後，各個市場的倉位佔比均以“單筆持倉市值/全部賬戶淨值”計算。</translation>
    </message>
    <message id="公司事件打点">
        <source>公司事件打点</source>
        <translation>公司事件打點</translation>
    </message>
    <message id="分时图">
        <source>分时图</source>
        <translation>分時圖</translation>
    </message>
    <message id="动态验证码">
        <source>动态验证码</source>
        <translation>動態驗證碼</translation>
    </message>
    <message id="又称保本价,考虑了股票持有至今(若T日开始持有,T-1日及之前已清仓的部分不计入)买入股票的成本和卖出股票时的盈亏">
        <source>又称保本价,考虑了股票持有至今(若T日开始持有,T-1日及之前已清仓的部分不计入)买入股票的成本和卖出股票时的盈亏</source>
        <translation>又稱保本價,考慮了股票持有至今(若T日開始持有,T-1日及之前已清倉的部分不計入)買入股票的成本和賣出股票時的盈虧</translation>
    </message>
    <message id="取消">
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message id="叠加启用双坐标">
        <source>叠加启用双坐标</source>
        <translation>疊加啟用雙坐標</translation>
    </message>
    <message id="只考虑股票持有至今(若T日开始持有,T-1日及之前已清仓的部分不计入)的平均买入股票的成本">
        <source>只考虑股票持有至今(若T日开始持有,T-1日及之前已清仓的部分不计入)的平均买入股票的成本</source>
        <translation>只考慮股票持有至今(若T日開始持有,T-1日及之前已清倉的部分不計入)的平均買入股票的成本</translation>
    </message>
    <message id="安全">
        <source>安全</source>
        <translation>安全</translation>
    </message>
    <message id="安全通知选项">
        <source>安全通知选项</source>
        <translation>安全通知選項</translation>
    </message>
    <message id="市价单交易提醒">
        <source>市价单交易提醒</source>
        <translation>市價單交易提醒</translation>
    </message>
    <message id="平均买入价">
        <source>平均买入价</source>
        <translation>平均買入價</translation>
    </message>
    <message id="延时行情">
        <source>延时行情</source>
        <translation>延時行情</translation>
    </message>
    <message id="快捷改单确认">
        <source>快捷改单确认</source>
        <translation>快捷改單確認</translation>
    </message>
    <message id="快捷键">
        <source>快捷键</source>
        <translation>快捷鍵</translation>
    </message>
    <message id="快捷键设置暂未开放。">
        <source>快捷键设置暂未开放。</source>
        <translation>快捷鍵設置暫未開放。</translation>
    </message>
    <message id="成本价设置">
        <source>成本价设置</source>
        <translation>成本價設置</translation>
    </message>
    <message id="成本价说明">
        <source>成本价说明</source>
        <translation>成本價說明</translation>
    </message>
    <message id="手机号验证">
        <source>手机号验证</source>
        <translation>手機號驗證</translation>
    </message>
    <message id="报价频率">
        <source>报价频率</source>
        <translation>報價頻率</translation>
    </message>
    <message id="持续保持解锁状态存在（包括但不限于）他人代替操作 账户等风险，由此造成的损失瑞曦资本不承担相应责任。">
        <source>持续保持解锁状态存在（包括但不限于）他人代替操作 账户等风险，由此造成的损失瑞曦资本不承担相应责任。</source>
        <translation>持續保持解鎖狀態存在（包括但不限於）他人代替操作 賬戶等風險，由此造成的損失瑞曦資本不承擔相應責任。</translation>
    </message>
    <message id="提交订单确认">
        <source>提交订单确认</source>
        <translation>提交訂單確認</translation>
    </message>
    <message id="提交订单确认可以有效避免错误提交，是否继续关闭？">
        <source>提交订单确认可以有效避免错误提交，是否继续关闭？</source>
        <translation>提交訂單確認可以有效避免錯誤提交，是否繼續關閉？</translation>
    </message>
    <message id="提示">
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message id="摊薄成本价">
        <source>摊薄成本价</source>
        <translation>攤薄成本價</translation>
    </message>
    <message id="撤销订单确认">
        <source>撤销订单确认</source>
        <translation>撤銷訂單確認</translation>
    </message>
    <message id="操作确认">
        <source>操作确认</source>
        <translation>操作確認</translation>
    </message>
    <message id="显示">
        <source>显示</source>
        <translation>顯示</translation>
    </message>
    <message id="显示分红派息">
        <source>显示分红派息</source>
        <translation>顯示分紅派息</translation>
    </message>
    <message id="显示委托点">
        <source>显示委托点</source>
        <translation>顯示委託點</translation>
    </message>
    <message id="显示成交买卖点">
        <source>显示成交买卖点</source>
        <translation>顯示成交買賣點</translation>
    </message>
    <message id="显示拆合股">
        <source>显示拆合股</source>
        <translation>顯示拆合股</translation>
    </message>
    <message id="显示深度图">
        <source>显示深度图</source>
        <translation>顯示深度圖</translation>
    </message>
    <message id="显示港股回购">
        <source>显示港股回购</source>
        <translation>顯示港股回購</translation>
    </message>
    <message id="显示财报公布">
        <source>显示财报公布</source>
        <translation>顯示財報公佈</translation>
    </message>
    <message id="未解锁前隐藏账户、持仓等信息">
        <source>未解锁前隐藏账户、持仓等信息</source>
        <translation>未解鎖前隱藏賬戶、持倉等信息</translation>
    </message>
    <message id="条件单下单设置(网格条件、期货条件单不适用)">
        <source>条件单下单设置(网格条件、期货条件单不适用)</source>
        <translation>條件單下單設置(網格條件、期貨條件單不適用)</translation>
    </message>
    <message id="条件单委托时,若持仓不足,数量自动更改为最大可卖.">
        <source>条件单委托时,若持仓不足,数量自动更改为最大可卖.</source>
        <translation>條件單委託時,若持倉不足,數量自動更改為最大可賣.</translation>
    </message>
    <message id="条件单委托时,若购买力不足,数量自动更改为最大可买.">
        <source>条件单委托时,若购买力不足,数量自动更改为最大可买.</source>
        <translation>條件單委託時,若購買力不足,數量自動更改為最大可買.</translation>
    </message>
    <message id="条件单设置">
        <source>条件单设置</source>
        <translation>條件單設置</translation>
    </message>
    <message id="注:若当前使用的行情类型与行情权限不一致时,可勾选上述选项并重启软件,登录时将重新提示您需填写的行情声明,完成后即可使用对应行情.">
        <source>注:若当前使用的行情类型与行情权限不一致时,可勾选上述选项并重启软件,登录时将重新提示您需填写的行情声明,完成后即可使用对应行情.</source>
        <translation>註:若當前使用的行情類型與行情權限不一致時,可勾選上述選項並重啟軟件,登錄時將重新提示您需填寫的行情聲明,完成後即可使用對應行情.</translation>
    </message>
    <message id="涨跌颜色:">
        <source>涨跌颜色:</source>
        <translation>漲跌顏色:</translation>
    </message>
    <message id="深色">
        <source>深色</source>
        <translation>深色</translation>
    </message>
    <message id="港股行情：">
        <source>港股行情：</source>
        <translation>港股行情：</translation>
    </message>
    <message id="登录+执行交易时通知">
        <source>登录+执行交易时通知</source>
        <translation>登錄+執行交易時通知</translation>
    </message>
    <message id="登录提示未完成的行情声明">
        <source>登录提示未完成的行情声明</source>
        <translation>登錄提示未完成的行情聲明</translation>
    </message>
    <message id="白色">
        <source>白色</source>
        <translation>白色</translation>
    </message>
    <message id="皮肤选择:">
        <source>皮肤选择:</source>
        <translation>皮膚選擇:</translation>
    </message>
    <message id="确认">
        <source>确认</source>
        <translation>確認</translation>
    </message>
    <message id="简体中文">
        <source>简体中文</source>
        <translation>简体中文</translation>
    </message>
    <message id="繁體中文">
        <source>繁體中文</source>
        <translation>繁體中文</translation>
    </message>
    <message id="红涨 绿跌">
        <source>红涨 绿跌</source>
        <translation>紅漲 綠跌</translation>
    </message>
    <message id="纳斯达克Basic行情">
        <source>纳斯达克Basic行情</source>
        <translation>納斯達克Basic行情</translation>
    </message>
    <message id="绑定设备ID">
        <source>绑定设备ID</source>
        <translation>綁定設備ID</translation>
    </message>
    <message id="绿涨 红跌">
        <source>绿涨 红跌</source>
        <translation>綠漲 紅跌</translation>
    </message>
    <message id="网络异常，设置未保存">
        <source>网络异常，设置未保存</source>
        <translation>網絡異常，設置未保存</translation>
    </message>
    <message id="美股行情：">
        <source>美股行情：</source>
        <translation>美股行情：</translation>
    </message>
    <message id="自动切换美股交易时段">
        <source>自动切换美股交易时段</source>
        <translation>自動切換美股交易時段</translation>
    </message>
    <message id="行情">
        <source>行情</source>
        <translation>行情</translation>
    </message>
    <message id="行情权限：">
        <source>行情权限：</source>
        <translation>行情權限：</translation>
    </message>
    <message id="行情权限">
        <source>行情权限</source>
        <translation>行情權限</translation>
    </message>
    <message id="补充验证">
        <source>补充验证</source>
        <translation>補充驗證</translation>
    </message>
    <message id="解锁时长设置:">
        <source>解锁时长设置:</source>
        <translation>解鎖時長設置:</translation>
    </message>
    <message id="设置">
        <source>设置</source>
        <translation>設置</translation>
    </message>
    <message id="设置失败，请稍后重试">
        <source>设置失败，请稍后重试</source>
        <translation>設置失敗，請稍後重試</translation>
    </message>
    <message id="设置报价频率的上限">
        <source>设置报价频率的上限</source>
        <translation>設置報價頻率的上限</translation>
    </message>
    <message id="语言选择:">
        <source>语言选择:</source>
        <translation>語言選擇:</translation>
    </message>
    <message id="账户解锁场景设置:">
        <source>账户解锁场景设置:</source>
        <translation>賬戶解鎖場景設置:</translation>
    </message>
    <message id="走势图">
        <source>走势图</source>
        <translation>走勢圖</translation>
    </message>
    <message id="进入交易页解锁">
        <source>进入交易页解锁</source>
        <translation>進入交易頁解鎖</translation>
    </message>
    <message id="重新选择后需要重启软件">
        <source>重新选择后需要重启软件</source>
        <translation>重新選擇後需要重啟軟件</translation>
    </message>
    <message id="风险提示">
        <source>风险提示</source>
        <translation>風險提示</translation>
    </message>
    <message id="交易提醒">
        <source>交易提醒</source>
        <translation>交易提醒</translation>
    </message>
    <message id="行情提醒">
        <source>行情提醒</source>
        <translation>行情提醒</translation>
    </message>
    <message id="声音设置">
        <source>声音设置</source>
        <translation>聲音設置</translation>
    </message>
    <message id="发出声音提示">
        <source>发出声音提示</source>
        <translation>發出聲音提示</translation>
    </message>
    <message id="弹出提示框">
        <source>弹出提示框</source>
        <translation>彈出提示框</translation>
    </message>
    <message id="手机预警提示">
        <source>手机预警提示</source>
        <translation>手機預警提示</translation>
    </message>
    <message id="股票预警提醒:">
        <source>股票预警提醒:</source>
        <translation>股票預警提醒:</translation>
    </message>
    <message id="数仓提示:">
        <source>数仓提示:</source>
        <translation>數倉提示:</translation>
    </message>
    <message id="弹出框提示">
        <source>弹出框提示</source>
        <translation>彈出框提示</translation>
    </message>
    <message id="邮箱提示">
        <source>邮箱提示</source>
        <translation>郵箱提示</translation>
    </message>
    <message id="当持仓股票（或衍生品对应正股）有发生非市场大额股份转移时提醒用户">
        <source>当持仓股票（或衍生品对应正股）有发生非市场大额股份转移时提醒用户</source>
        <translation>當持倉股票（或衍生品對應正股）有發生非市場大額股份轉移時提醒用戶</translation>
    </message>
    <message id="订单提醒：">
        <source>订单提醒：</source>
        <translation>訂單提醒：</translation>
    </message>
    <message id="订单成交提醒">
        <source>订单成交提醒</source>
        <translation>訂單成交提醒</translation>
    </message>
    <message id="条件单提醒">
        <source>条件单提醒</source>
        <translation>條件單提醒</translation>
    </message>
    <message id="衍生品提醒：">
        <source>衍生品提醒：</source>
        <translation>衍生品提醒：</translation>
    </message>
    <message id="轮证到期提醒">
        <source>轮证到期提醒</source>
        <translation>輪證到期提醒</translation>
    </message>
    <message id="期权到期提醒">
        <source>期权到期提醒</source>
        <translation>期權到期提醒</translation>
    </message>
    <message id="订单成交声音:">
        <source>订单成交声音:</source>
        <translation>訂單成交聲音:</translation>
    </message>
    <message id="无声音">
        <source>无声音</source>
        <translation>無聲音</translation>
    </message>
    <message id="系统声音">
        <source>系统声音</source>
        <translation>系統聲音</translation>
    </message>
    <message id="叮">
        <source>叮</source>
        <translation>叮</translation>
    </message>
    <message id="叮咚">
        <source>叮咚</source>
        <translation>叮咚</translation>
    </message>
    <message id="金币">
        <source>金币</source>
        <translation>金幣</translation>
    </message>
    <message id="关闭">
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
</context>
</TS>
