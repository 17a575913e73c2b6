<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="120分钟">
        <source>120分钟</source>
        <translation>120 min</translation>
    </message>
    <message id="15分钟">
        <source>15分钟</source>
        <translation>15 min</translation>
    </message>
    <message id="180分钟">
        <source>180分钟</source>
        <translation>180 min</translation>
    </message>
    <message id="1次/秒">
        <source>1次/秒</source>
        <translation>1/s</translation>
    </message>
    <message id="2次/秒">
        <source>2次/秒</source>
        <translation>2/s</translation>
    </message>
    <message id="30分钟">
        <source>30分钟</source>
        <translation>30 min</translation>
    </message>
    <message id="3次/秒">
        <source>3次/秒</source>
        <translation>3/s</translation>
    </message>
    <message id="4次/秒">
        <source>4次/秒</source>
        <translation>4/s</translation>
    </message>
    <message id="5次/秒">
        <source>5次/秒</source>
        <translation>5/s</translation>
    </message>
    <message id="60分钟">
        <source>60分钟</source>
        <translation>60 min</translation>
    </message>
    <message id="BMP基础行情">
        <source>BMP基础行情</source>
        <translation>BMP basic quotes</translation>
    </message>
    <message id="English">
        <source>English</source>
        <translation>English</translation>
    </message>
    <message id="LEVEL1实时行情">
        <source>LEVEL1实时行情</source>
        <translation>LEVEL1 real-time quotes</translation>
    </message>
    <message id="LEVEL2高级行情">
        <source>LEVEL2高级行情</source>
        <translation>LEVEL2 advanced quotes</translation>
    </message>
    <message id="一键撤单确认">
        <source>一键撤单确认</source>
        <translation>Confirm cancelling all orders</translation>
    </message>
    <message id="下单交易时解锁">
        <source>下单交易时解锁</source>
        <translation>Unlock when placing orders</translation>
    </message>
    <message id="为了确保您的账户安全，请点击链接进入瑞曦汇官网修改密码。">
        <source>为了确保您的账户安全，请点击链接进入瑞曦汇官网修改密码。</source>
        <translation>To keep your account safe, change your passwords on the Ruixi website through the links below.</translation>
    </message>
    <message id="交易">
        <source>交易</source>
        <translation>Trade</translation>
    </message>
    <message id="交易解锁设置">
        <source>交易解锁设置</source>
        <translation>Trade unlock</translation>
    </message>
    <message id="仅执行交易时通知">
        <source>仅执行交易时通知</source>
        <translation>Notify on executed trades only</translation>
    </message>
    <message id="仅登录交易时通知">
        <source>仅登录交易时通知</source>
        <translation>Notify on trading login only</translation>
    </message>
    <message id="仓位占比">
        <source>仓位占比</source>
        <translation>Position ratio</translation>
    </message>
    <message id="仓位占比=单笔持仓市值/全部账户净值">
        <source>仓位占比=单笔持仓市值/全部账户净值</source>
        <translation>Position ratio = position value / net value of all accounts</translation>
    </message>
    <message id="仓位占比=单笔持仓市值/单个账户净值">
        <source>仓位占比=单笔持仓市值/单个账户净值</source>
        <translation>Position ratio = position value / net value of its account</translation>
    </message>
    <message id="修改交易密码">
        <source>修改交易密码</source>
        <translation>Change trade password</translation>
    </message>
    <message id="修改密码">
        <source>修改密码</source>
        <translation>Passwords</translation>
    </message>
    <message id="修改您的登录密码、交易密码，修改后将需要重新登录">
        <source>修改您的登录密码、交易密码，修改后将需要重新登录</source>
        <translation>After changing your login or trade password you need to log in again</translation>
    </message>
    <message id="修改登录密码">
        <source>修改登录密码</source>
        <translation>Change login password</translation>
    </message>
    <message id="免密查看账户、持仓等信息">
        <source>免密查看账户、持仓等信息</source>
        <translation>Account and positions visible without the password</translation>
    </message>
    <message id="全美行情">
        <source>全美行情</source>
        <translation>All US markets</translation>
    </message>
    <message id="全部账户净值包含港股、美股和A股的净值。开通统一购买力后，各个市场的仓位占比均以“单笔持仓市值/全部账户净值”计算。">
        <source>全部账户净值包含港股、美股和A股的净值。开通统一购买力后，各个市场的仓位占比均以“单笔持仓市值/全部账户净值”计算。</source>
        <translation>The net value of all accounts covers the HK, US and A-share accounts. With unified buying power, the position ratio of every market is position value / net value of all accounts.</translation>
    </message>
    <message id="公司事件打点">
        <source>公司事件打点</source>
        <translation>Corporate events</translation>
    </message>
    <message id="分时图">
        <source>分时图</source>
        <translation>Time-sharing</translation>
    </message>
    <message id="动态验证码">
        <source>动态验证码</source>
        <translation>Verification code</translation>
    </message>
    <message id="又称保本价,考虑了股票持有至今(若T日开始持有,T-1日及之前已清仓的部分不计入)买入股票的成本和卖出股票时的盈亏">
        <source>又称保本价,考虑了股票持有至今(若T日开始持有,T-1日及之前已清仓的部分不计入)买入股票的成本和卖出股票时的盈亏</source>
        <translation>Also called the breakeven price: the cost of the shares bought and the profit or loss of the shares sold while the stock has been held (if held since day T, positions closed on day T-1 or earlier are not counted)</translation>
    </message>
    <message id="取消">
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message id="叠加启用双坐标">
        <source>叠加启用双坐标</source>
        <translation>Double axis when comparing</translation>
    </message>
    <message id="只考虑股票持有至今(若T日开始持有,T-1日及之前已清仓的部分不计入)的平均买入股票的成本">
        <source>只考虑股票持有至今(若T日开始持有,T-1日及之前已清仓的部分不计入)的平均买入股票的成本</source>
        <translation>Only the average cost of the shares bought while the stock has been held (if held since day T, positions closed on day T-1 or earlier are not counted)</translation>
    </message>
    <message id="安全">
        <source>安全</source>
        <translation>Security</translation>
    </message>
    <message id="安全通知选项">
        <source>安全通知选项</source>
        <translation>Security notices</translation>
    </message>
    <message id="市价单交易提醒">
        <source>市价单交易提醒</source>
        <translation>Market order reminder</translation>
    </message>
    <message id="平均买入价">
        <source>平均买入价</source>
        <translation>Average buying price</translation>
    </message>
    <message id="延时行情">
        <source>延时行情</source>
        <translation>Delayed quotes</translation>
    </message>
    <message id="快捷改单确认">
        <source>快捷改单确认</source>
        <translation>Confirm quick order changes</translation>
    </message>
    <message id="快捷键">
        <source>快捷键</source>
        <translation>Shortcuts</translation>
    </message>
    <message id="快捷键设置暂未开放。">
        <source>快捷键设置暂未开放。</source>
        <translation>Shortcut settings are not available yet.</translation>
    </message>
    <message id="成本价设置">
        <source>成本价设置</source>
        <translation>Cost price</translation>
    </message>
    <message id="成本价说明">
        <source>成本价说明</source>
        <translation>About cost prices</translation>
    </message>
    <message id="手机号验证">
        <source>手机号验证</source>
        <translation>SMS code to my mobile</translation>
    </message>
    <message id="报价频率">
        <source>报价频率</source>
        <translation>Quote frequency</translation>
    </message>
    <message id="持续保持解锁状态存在（包括但不限于）他人代替操作 账户等风险，由此造成的损失瑞曦资本不承担相应责任。">
        <source>持续保持解锁状态存在（包括但不限于）他人代替操作 账户等风险，由此造成的损失瑞曦资本不承担相应责任。</source>
        <translation>Staying unlocked carries risks, including but not limited to others operating your account; Ruixi Capital is not liable for losses arising from them.</translation>
    </message>
    <message id="提交订单确认">
        <source>提交订单确认</source>
        <translation>Confirm order submission</translation>
    </message>
    <message id="提交订单确认可以有效避免错误提交，是否继续关闭？">
        <source>提交订单确认可以有效避免错误提交，是否继续关闭？</source>
        <translation>Confirming orders before they are submitted helps avoid mistakes. Turn it off anyway?</translation>
    </message>
    <message id="提示">
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message id="摊薄成本价">
        <source>摊薄成本价</source>
        <translation>Breakeven cost price</translation>
    </message>
    <message id="撤销订单确认">
        <source>撤销订单确认</source>
        <translation>Confirm order cancellation</translation>
    </message>
    <message id="操作确认">
        <source>操作确认</source>
        <translation>Confirmations</translation>
    </message>
    <message id="显示">
        <source>显示</source>
        <translation>Display</translation>
    </message>
    <message id="显示分红派息">
        <source>显示分红派息</source>
        <translation>Show dividends</translation>
    </message>
    <message id="显示委托点">
        <source>显示委托点</source>
        <translation>Show my orders</translation>
    </message>
    <message id="显示成交买卖点">
        <source>显示成交买卖点</source>
        <translation>Show my trades</translation>
    </message>
    <message id="显示拆合股">
        <source>显示拆合股</source>
        <translation>Show splits</translation>
    </message>
    <message id="显示深度图">
        <source>显示深度图</source>
        <translation>Show the depth map</translation>
    </message>
    <message id="显示港股回购">
        <source>显示港股回购</source>
        <translation>Show HK buybacks</translation>
    </message>
    <message id="显示财报公布">
        <source>显示财报公布</source>
        <translation>Show earnings releases</translation>
    </message>
    <message id="未解锁前隐藏账户、持仓等信息">
        <source>未解锁前隐藏账户、持仓等信息</source>
        <translation>Account and positions hidden until unlocked</translation>
    </message>
    <message id="条件单下单设置(网格条件、期货条件单不适用)">
        <source>条件单下单设置(网格条件、期货条件单不适用)</source>
        <translation>Condition order quantities (not for grid or futures orders)</translation>
    </message>
    <message id="条件单委托时,若持仓不足,数量自动更改为最大可卖.">
        <source>条件单委托时,若持仓不足,数量自动更改为最大可卖.</source>
        <translation>If holdings fall short, sell the maximum quantity instead.</translation>
    </message>
    <message id="条件单委托时,若购买力不足,数量自动更改为最大可买.">
        <source>条件单委托时,若购买力不足,数量自动更改为最大可买.</source>
        <translation>If buying power falls short, buy the maximum quantity instead.</translation>
    </message>
    <message id="条件单设置">
        <source>条件单设置</source>
        <translation>Condition orders</translation>
    </message>
    <message id="注:若当前使用的行情类型与行情权限不一致时,可勾选上述选项并重启软件,登录时将重新提示您需填写的行情声明,完成后即可使用对应行情.">
        <source>注:若当前使用的行情类型与行情权限不一致时,可勾选上述选项并重启软件,登录时将重新提示您需填写的行情声明,完成后即可使用对应行情.</source>
        <translation>Note: if the quotes you receive do not match your quote rights, tick the box above and restart the program. The declarations still to be made are shown at the next login; once they are made, the matching quotes apply.</translation>
    </message>
    <message id="涨跌颜色:">
        <source>涨跌颜色:</source>
        <translation>Rise/fall colours:</translation>
    </message>
    <message id="深色">
        <source>深色</source>
        <translation>Dark</translation>
    </message>
    <message id="港股行情：">
        <source>港股行情：</source>
        <translation>HK quotes: </translation>
    </message>
    <message id="登录+执行交易时通知">
        <source>登录+执行交易时通知</source>
        <translation>Notify on login and on executed trades</translation>
    </message>
    <message id="登录提示未完成的行情声明">
        <source>登录提示未完成的行情声明</source>
        <translation>Show unfinished quote declarations at the next login</translation>
    </message>
    <message id="白色">
        <source>白色</source>
        <translation>White</translation>
    </message>
    <message id="皮肤选择:">
        <source>皮肤选择:</source>
        <translation>Skin:</translation>
    </message>
    <message id="确认">
        <source>确认</source>
        <translation>Confirm</translation>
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
        <translation>Red up, green down</translation>
    </message>
    <message id="纳斯达克Basic行情">
        <source>纳斯达克Basic行情</source>
        <translation>Nasdaq Basic</translation>
    </message>
    <message id="绑定设备ID">
        <source>绑定设备ID</source>
        <translation>Bind this device</translation>
    </message>
    <message id="绿涨 红跌">
        <source>绿涨 红跌</source>
        <translation>Green up, red down</translation>
    </message>
    <message id="网络异常，设置未保存">
        <source>网络异常，设置未保存</source>
        <translation>Network error: the setting was not saved.</translation>
    </message>
    <message id="美股行情：">
        <source>美股行情：</source>
        <translation>US quotes: </translation>
    </message>
    <message id="自动切换美股交易时段">
        <source>自动切换美股交易时段</source>
        <translation>Auto-switch US sessions</translation>
    </message>
    <message id="行情">
        <source>行情</source>
        <translation>Quotes</translation>
    </message>
    <message id="行情权限：">
        <source>行情权限：</source>
        <translation>Quote rights: </translation>
    </message>
    <message id="行情权限">
        <source>行情权限</source>
        <translation>Quote rights</translation>
    </message>
    <message id="补充验证">
        <source>补充验证</source>
        <translation>Second factor</translation>
    </message>
    <message id="解锁时长设置:">
        <source>解锁时长设置:</source>
        <translation>Unlock duration:</translation>
    </message>
    <message id="设置">
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message id="设置失败，请稍后重试">
        <source>设置失败，请稍后重试</source>
        <translation>The setting was not saved. Please try again later.</translation>
    </message>
    <message id="设置报价频率的上限">
        <source>设置报价频率的上限</source>
        <translation>Upper limit of quote updates</translation>
    </message>
    <message id="语言选择:">
        <source>语言选择:</source>
        <translation>Language:</translation>
    </message>
    <message id="账户解锁场景设置:">
        <source>账户解锁场景设置:</source>
        <translation>When to unlock:</translation>
    </message>
    <message id="走势图">
        <source>走势图</source>
        <translation>Charts</translation>
    </message>
    <message id="进入交易页解锁">
        <source>进入交易页解锁</source>
        <translation>Unlock on entering the trade page</translation>
    </message>
    <message id="重新选择后需要重启软件">
        <source>重新选择后需要重启软件</source>
        <translation>A new language applies after the program is restarted</translation>
    </message>
    <message id="风险提示">
        <source>风险提示</source>
        <translation>Risk disclosure</translation>
    </message>
    <message id="交易提醒">
        <source>交易提醒</source>
        <translation>Trade reminders</translation>
    </message>
    <message id="行情提醒">
        <source>行情提醒</source>
        <translation>Market reminders</translation>
    </message>
    <message id="声音设置">
        <source>声音设置</source>
        <translation>Sounds</translation>
    </message>
    <message id="发出声音提示">
        <source>发出声音提示</source>
        <translation>Play a sound</translation>
    </message>
    <message id="弹出提示框">
        <source>弹出提示框</source>
        <translation>Show a pop-up</translation>
    </message>
    <message id="手机预警提示">
        <source>手机预警提示</source>
        <translation>Push to the phone</translation>
    </message>
    <message id="股票预警提醒:">
        <source>股票预警提醒:</source>
        <translation>Stock alerts:</translation>
    </message>
    <message id="数仓提示:">
        <source>数仓提示:</source>
        <translation>Holdings transfers:</translation>
    </message>
    <message id="弹出框提示">
        <source>弹出框提示</source>
        <translation>Pop-up</translation>
    </message>
    <message id="邮箱提示">
        <source>邮箱提示</source>
        <translation>E-mail</translation>
    </message>
    <message id="当持仓股票（或衍生品对应正股）有发生非市场大额股份转移时提醒用户">
        <source>当持仓股票（或衍生品对应正股）有发生非市场大额股份转移时提醒用户</source>
        <translation>Tells you when a large off-market share transfer happens in a stock you hold (or the underlying of a derivative you hold)</translation>
    </message>
    <message id="订单提醒：">
        <source>订单提醒：</source>
        <translation>Orders:</translation>
    </message>
    <message id="订单成交提醒">
        <source>订单成交提醒</source>
        <translation>Order filled</translation>
    </message>
    <message id="条件单提醒">
        <source>条件单提醒</source>
        <translation>Condition orders</translation>
    </message>
    <message id="衍生品提醒：">
        <source>衍生品提醒：</source>
        <translation>Derivatives:</translation>
    </message>
    <message id="轮证到期提醒">
        <source>轮证到期提醒</source>
        <translation>Warrant and CBBC expiry</translation>
    </message>
    <message id="期权到期提醒">
        <source>期权到期提醒</source>
        <translation>Option expiry</translation>
    </message>
    <message id="订单成交声音:">
        <source>订单成交声音:</source>
        <translation>Order filled sound:</translation>
    </message>
    <message id="无声音">
        <source>无声音</source>
        <translation>No sound</translation>
    </message>
    <message id="系统声音">
        <source>系统声音</source>
        <translation>System sound</translation>
    </message>
    <message id="叮">
        <source>叮</source>
        <translation>Ding</translation>
    </message>
    <message id="叮咚">
        <source>叮咚</source>
        <translation>Ding-dong</translation>
    </message>
    <message id="金币">
        <source>金币</source>
        <translation>Coins</translation>
    </message>
    <message id="关闭">
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
</TS>
